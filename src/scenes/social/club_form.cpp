// The form of a club's details, on the page that founds one and in the popup that edits it.

#include "scenes/social/social_parts.h"
#include "scenes/social/social_screens.h"
#include "social/club_popups.h"
#include "social/club_texts.h"
#include "social/ui_club.h"
#include "ui/widgets/ui_selection_list.h"

namespace lumen {
namespace {

using theme::Parent;

// The backend refuses longer ones.
constexpr int kLongestName = 24;
constexpr int kLongestDescription = 80;
// The logo column is 200 wide, so the fields start 32 to its right. With the widest line of 664
// they end at 896, the width of the form.
constexpr float kFieldsLeft = 232;

// The widgets that both builders need to hand on to their own component. It holds plain
// references, so it is meant as a short-lived result of BuildForm and not as a store.
struct Form {
  Sprite& logo;
  TextInput& name;
  Label& country;
  TextInput& description;
  UISelectionList& status;
  UISelectionList& score;
};

// Writes the title over a field, and gives the field's place.
Place Field(Parent form, const theme::Text& title, float x, int line, float width) {
  const float y = static_cast<float>(line) * 104;
  theme::Caption(form, "Label", TopLeft(kFieldsLeft + x + 4, y, width - 8, 28), title, theme::kNote.Left());
  return TopLeft(kFieldsLeft + x, y + 32, width, 56);
}

// The setter comes in as a pointer to member, so the name and the description share this one
// handler and differ just in the setter and the limit.
TextInput& AddInput(UIClub& club, Parent form, const std::string& name, const Place& place, int limit,
                    void (UIClub::*set)(const std::string&)) {
  TextInput& input = theme::InputField(form, name, place, {"Tab to write...", "برای نوشتن بزنید..."}, limit);
  // The new text goes into the club first and CheckInputs runs after it, so that the check follows
  // the change. The handler keeps a reference to the input and reads its value at the time of the
  // change.
  input.onChange.Add(&club, [&club, &input, set] {
    (club.*set)(input.Value());
    club.CheckInputs();
  });
  return input;
}

// Builds a stepper whose label shows ClubText of the value while the callback gets the list
// itself, so the club is given the raw value or the count and not the translated text.
UISelectionList& AddChoice(Parent form, const std::string& name, const Place& place,
                           std::function<void(const UISelectionList&)> onStep) {
  UISelectionList& list = theme::Stepper(form, name, place);
  list.rotate = true;
  for (Button* arrow : list.object().GetAllInChildren<Button>()) {
    // The handler reads list.value, so the list has to have stepped before it runs. It copies
    // onStep, because the parameter is gone once this function returns and the arrows live on.
    arrow->onClick.Add(&list, [&list, onStep] {
      list.titleLbl->SetText(ClubText(list.value));
      onStep(list);
    });
  }
  return list;
}

// The well and the button under it run the same action, so a tap on the picture works like a tap
// on the button. The well ends at 224, and the button fills 240 to 296, level with the last field.
Sprite& AddLogo(Parent form, const theme::Action& pick) {
  Box& well = theme::Well(form, "LogoWell", TopLeft(0, 32, 200, 192));
  theme::Tappable(well, pick);
  theme::TextButton(form, "ChangeLogo", TopLeft(0, 240, 200, 56), {"Change logo", "تغییر نشان"},
                    theme::kQuiet, pick);
  return theme::Icon(well, "Logo", Fill(16));
}

// Whichever card holds the form, its inputs, country picker and steppers report to UIClub. The
// logo's action is the one thing that the caller chooses.
Form BuildForm(UIClub& club, Parent card, const theme::Action& pickLogo) {
  Widget& form = theme::Frame(card, "Form", Top(0, 88, 896, 296));
  // Braces evaluate their entries from left to right, so the widgets are created in the order of
  // the struct's fields. The widths make equal lines of 664: 384 + 16 + 264 for name and country,
  // and 324 + 16 + 324 for the two steppers.
  const Form parts{
      AddLogo(form, pickLogo),
      AddInput(club, form, "NameInput", Field(form, {"Name", "نام"}, 0, 0, 384), kLongestName,
               &UIClub::SetClubName),
      PickerField(form, "Country", Field(form, {"Country", "کشور"}, 400, 0, 264),
                  theme::Call(club, &UIClub::SetClubLocation)),
      AddInput(club, form, "DescriptionInput", Field(form, {"Description", "توضیح"}, 0, 1, 664),
               kLongestDescription, &UIClub::SetClubDescription),
      AddChoice(form, "Status", Field(form, {"Admission", "پذیرش"}, 0, 2, 324),
                [&club](const UISelectionList& list) { club.SetClubStatus(list.value); }),
      AddChoice(form, "Score", Field(form, {"Winnings needed", "برد لازم"}, 340, 2, 324),
                [&club](const UISelectionList& list) { club.SetClubScoreRequired(list.count); })};
  // These strings are the raw values that SetClubStatus receives. The score stepper gets no
  // selections here, and its callback passes on the count instead.
  parts.status.selections = {{"Open"}, {"Request"}, {"Close"}};
  return parts;
}

}  // namespace

// Builds the page hidden and gives the club a handle on the card, so that the page can be shown
// later. The club keeps the labels inside the two inputs as well as the inputs.
void BuildCreateClubPage(UIClub& club, Widget& body) {
  Box& card = theme::Card(body, "CreatePage", Center(960, 504));
  card.object().SetActive(false);
  club.createClubPage = card.object();
  theme::Caption(theme::CardHeader(card, "Band", 72, theme::kPlum), "Title", Fill(24, 0, 24, 0),
                 {"Found your own club", "کلاب خود را بسازید"}, theme::kTitle);

  const Form form = BuildForm(club, card, theme::Call(club, &UIClub::SetClubLogo));
  club.clubLogo = form.logo;
  club.clubNameInput = form.name;
  club.clubNameLbl = form.name.label;
  club.clubDescriptionInput = form.description;
  club.clubDescriptionLbl = form.description.label;
  club.clubLocationLbl = form.country;
  club.statusChoices = form.status;
  club.clubStatusLbl = form.status.titleLbl;
  club.scoreRequiredments = form.score;
  club.clubScoreRequiredLbl = form.score.titleLbl;

  // The price is built without an amount, and its icon and label are kept for that. It starts 320
  // from the right, 24 clear of the button, which ends at 32 + 264 = 296.
  const auto price =
      theme::Price(card, "Price", BottomRight(320, 32, 240, 56), "coin", theme::kMoney.Right());
  club.createClubPrizeIcon = price.icon;
  club.createClubPrizeLbl = price.value;
  club.createBtn =
      theme::TextButton(card, "FoundClub", BottomRight(32, 32, 264, 56), {"Create club", "ساختن کلاب"},
                        theme::kGo, theme::Call(club, &UIClub::CreateClub));
}

// The popup's component holds the widgets, yet what is typed or picked in them still goes to the
// club through the handlers of BuildForm. Closing and the choice of a logo are the popup's own.
void BuildEditClubPopup(const GameScene& scene, UIClub& club) {
  const auto popup = theme::Popup(scene.popups, "EditClub", {"Edit your club", "ویرایش کلاب"}, {960, 504});
  // The empty list ties the popup to no UIState, unlike the club screen, which is added for
  // UIState::club.
  scene.AddPage(popup.root, {});
  UIEditClubPopup& edit = popup.root.Add<UIEditClubPopup>();
  club.editClubPopup = edit;
  theme::CloseButton(popup, theme::Call(edit, &UIEditClubPopup::Close));

  const Form form = BuildForm(club, popup, theme::Call(edit, &UIEditClubPopup::SetClubLogo));
  edit.clubLogo = form.logo;
  edit.clubNameInput = form.name;
  edit.clubDescriptionInput = form.description;
  edit.clubLocationLbl = form.country;
  edit.clubStatus = form.status;
  edit.clubScoreRequired = form.score;

  const theme::TextStyle quiet = theme::kHeading.Left().Colored(theme::kQuietColor);
  // The sign is a label of its own, 16 wide from 32, and the id starts right behind it at 48. The
  // text given to clubIdLbl therefore needs no sign in front.
  theme::Value(popup, "Hash", BottomLeft(32, 32, 16, 56), quiet, "#");
  edit.clubIdLbl = theme::Value(popup, "Id", BottomLeft(48, 32, 240, 56), quiet);
  // Saving goes to the club and not to the popup, since the form has written the edited values
  // there.
  edit.saveBtn = theme::TextButton(popup, "Save", BottomRight(32, 32, 264, 56), {"Save", "ذخیره"}, theme::kGo,
                                   theme::Call(club, &UIClub::EditClub));
}

}  // namespace lumen
