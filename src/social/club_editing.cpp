// Founding a club, and changing its details later.

#include <utility>

#include "config/config.h"
#include "economy/shop.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/text_input.h"
#include "profile/profile.h"
#include "servicelib/string_extentions.h"
#include "servicelib/widget_extensions.h"
#include "session/game_manager.h"
#include "social/club.h"
#include "social/club_popups.h"
#include "social/club_texts.h"
#include "social/ui_club.h"
#include "ui/optional_parts.h"
#include "ui/text/label_shapers.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_country_list.h"
#include "ui/widgets/ui_selection_list.h"

namespace lumen {
namespace {

// Counted in decoded characters, not bytes, so a name of two letters that take four bytes is still
// too short.
constexpr std::size_t kShortestText = 3;

// Labels hold text shaped for display, so the shaping is undone before counting. The hint "Tab to
// write..." is long enough to pass, so it has to be ruled out by its words.
bool IsFilledIn(const Label& label) {
  const std::string text = ScrLableFaConvertor_onChange::UnshapedText(label);
  return DecodeUtf8(text).size() >= kShortestText && text != "Tab to write...";
}

// Gives back coins or cash and saves at once. Any other currency returns early, with no gift and
// no save.
void Refund(CurrencyType currency, int price) {
  if (currency != CurrencyType::coin && currency != CurrencyType::cash) return;
  Shop::instance->Give(currency == CurrencyType::coin ? Itemtype::coin : Itemtype::cash, "club_create_refund",
                       price);
  GameManager::instance->Save("Create Club Refund");
}

}  // namespace

void UIClub::InitCreatePage() {
  const Config& config = GameManager::Config();
  Deactivate(loadingLbl);
  ShowPage(createClubPage, mainTabs, "Create");

  // A new object on every visit, so nothing from an earlier draft or an edited club carries over.
  // The controls below read their first values from it.
  newClub = std::make_shared<ClubData>();
  newClub->memeberLimit = config.clubMemeberLimit;
  newClub->member_types = config.memeberTypes;
  newClub->location = SignedInProfile().data.country;
  // An empty list of logos makes at() throw.
  newClub->LogoIcon = config.clubIcons.at(Random::Range(0, static_cast<int>(config.clubIcons.size())));

  clubNameInput->SetValue("");
  clubDescriptionInput->SetValue("");
  statusChoices->SelectByTitle(newClub->status);
  clubStatusLbl->SetText(ClubText("Open"));
  // The choices must be in place before one is selected by value.
  scoreRequiredments->selections = config.createClubScoreRequiredments;
  scoreRequiredments->SelectByValue(newClub->scoreRequired);
  clubScoreRequiredLbl->SetText(ClubText("No Minimum\n Requierments"));
  clubLocationLbl->SetText(config.GetCountryName(newClub->location));
  clubLogo->SetSpriteName(*newClub->LogoIcon);
  createClubPrizeLbl->SetText(std::to_string(config.createClubPrize));
  createClubPrizeIcon->SetSpriteName(config.createClubPrizeType == CurrencyType::coin ? config.coinIcon
                                                                                      : config.cashIcon);
  // Both inputs were just emptied, so the button stays off until CheckInputs finds enough text.
  WidgetExtensions::SetActive(createBtn, false);
}

void UIClub::CheckInputs() {
  WidgetExtensions::SetActive(createBtn, IsFilledIn(*clubNameLbl) && IsFilledIn(*clubDescriptionLbl));
}

// Turns a choice's title into the backend's spelling, so "Request" is stored as "request".
void UIClub::SetClubStatus(const std::string& title) { newClub->status = ToLower(title); }

// Serves both founding and editing, so it updates the labels of both pages. The picker returns the
// country's name, and the club stores its short form.
void UIClub::SetClubLocation() {
  UIManager::instance->selectCountryPopup->OpenForResult(WhileAlive(this, [this](const std::string& country) {
    clubLocationLbl->SetText(country);
    editClubPopup->clubLocationLbl->SetText(country);
    newClub->location = newClub->country = GameManager::Config().GetCountryShort(country);
  }));
}

void UIClub::SetClubLogo() {
  UIManager::instance->clubSelectLogoPopup->OpenForResult(WhileAlive(this, [this](const std::string& logo) {
    newClub->LogoIcon = logo;
    clubLogo->SetSpriteName(logo);
  }));
}

void UIClub::CreateClub() {
  // A set `undoFounding_` means that a paid request is still waiting for its reply. Refusing here
  // keeps a second tap from paying again.
  if (!SignedInProfile().ClubID().empty() || undoFounding_) return;
  const Config& config = GameManager::Config();
  // Payment comes first, and the request is sent from its callback.
  Shop::instance->Take(
      config.createClubPrizeType, "club_create", config.createClubPrize, [this] { SendNewClub(); }, true);
}

void UIClub::SendNewClub() {
  const Config& config = GameManager::Config();
  // Keeps its own pointer to the club, because InitCreatePage may replace `newClub` before the
  // reply comes. The announcement then still shows the right name and logo.
  const auto announce = [this, founded = newClub](const char* title, const char* details) {
    Announce({.title = ClubText(title),
              .icon = founded->LogoIcon,
              .name = founded->name,
              .details = ClubText(details)});
  };
  const auto onCreate = [this, announce] {
    // Cleared first, so that a club that was founded can no longer be refunded.
    undoFounding_ = nullptr;
    GameManager::instance->Save("Create Club");
    announce("Congratulations!", "You have successfully created a new Club!");
  };
  // Set before the request goes out, so a failure finds it. The currency and the price are copied
  // now, so the refund equals what was charged.
  undoFounding_ = [announce, currency = config.createClubPrizeType, price = config.createClubPrize] {
    Refund(currency, price);
    announce("Club not created", "Something went wrong, so you have your money back.\nPlease try again.");
  };
  Club::instance->CreateClub(*newClub, WhileAlive(this, onCreate),
                             WhileAlive(this, [this] { AbandonFounding(); }));
  // Leaves the screen without waiting for the reply. The outcome is told by the announcement.
  UIManager::instance->Switch(UIState::mainmenu);
}

// Empties the field before running the undo, so the money goes back at most once however often
// this is called.
void UIClub::AbandonFounding() {
  if (const Action undo = std::exchange(undoFounding_, nullptr)) undo();
}

void UIClub::OpenEditClubPage() {
  // Shares the object instead of copying it, so the setters that write to `newClub` write to the
  // shown club as well.
  newClub = club;
  editClubPopup->Init(*club);
}

void UIClub::EditClub() {
  Club::instance->EditClub(*newClub, WhileAlive(this, [this] { OnEdited(); }),
                           WhileAlive(this, [this](const std::string& error) { OnActionError(error); }));
}

void UIClub::OnEdited() {
  ShowClubDetails();
  // Nothing is copied back from `newClub`, since OpenEditClubPage made both pointers one object.
  scoreRequiredLbl->SetText(std::to_string(club->scoreRequired));
  Log::Info(StringExtentions::Cyne("Successfully edit club"));
  editClubPopup->Close();
}

}  // namespace lumen
