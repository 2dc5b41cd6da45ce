/*
 * Turns the club screens' English texts into the player's language. The English text itself is the
 * key: `ClubText` looks it up when the game is in Farsi, falls back to the English if the table
 * lacks it, and only then puts the name in. A text changed where it is used must therefore be
 * changed in the table too, spelling, spaces and line breaks included, or it will appear in
 * English.
 */
#include "social/club_texts.h"

#include <algorithm>

#include "platform/core/text.h"
#include "session/game_manager.h"

namespace lumen {
namespace {

// Both views point at string literals, which last as long as the program, so a result of
// `InPersian` taken from the table does not dangle.
struct Translation {
  // Has to contain "{}" just as the caller writes it, since the lookup sees the text before the
  // name is filled in.
  std::string_view english;
  // Needs its own "{}" wherever the English has one; without it the name would be missing from the
  // Persian text.
  std::string_view persian;
};

// A name stands on a line of its own, because it may be written in either direction.
constexpr Translation kTranslations[] = {
    // Roles and admission.
    {"leader", "رهبر"},
    {"co-leader", "معاون"},
    {"officer", "افسر"},
    {"member", "عضو"},
    {"open", "باز"},
    {"request", "درخواست"},
    {"close", "بسته"},
    {"closed", "بسته"},
    {"any", "همه"},
    {"No Minimum\n Requierments", "بدون حداقل"},

    // Labels and buttons.
    {"Loading...", "در حال بارگذاری..."},
    {"League", "لیگ"},
    {"Filters", "فیلترها"},
    {"Hide Filters", "بستن فیلترها"},
    {"No Clubs Found!", "کلابی پیدا نشد!"},
    {"No Club Found!", "کلابی پیدا نشد!"},
    {"No Club", "بدون کلاب"},
    {"Join", "عضویت"},
    {"Sent", "ارسال شد"},
    {"Invite", "دعوت"},
    {"OK", "باشه"},
    {"Cancel", "انصراف"},

    // Leaving.
    {"Leave your Club?", "از کلاب خارج می‌شوید؟"},
    {"Leave Current Club?", "خروج از کلاب فعلی؟"},
    {"you are the owner of {}\n", "شما رهبر این کلاب هستید\n{}\n"},
    {"Are you sure you want to leave the club?",
     "مطمئنید که می‌خواهید از کلاب خارج شوید؟"},
    {" warning: you will lose the ownership! you may transfer the ownership to another club member befor "
     "leaving",
     "با خروج، رهبری را از دست می‌دهید!\nمی‌توانید اول آن را به عضو دیگری بسپارید."},
    {"Do you want to leave your club\nand join {} ?",
     "از کلاب خود خارج و عضو این کلاب می‌شوید؟\n{}"},
    {"Do you want to leave your club\nand request to join {} ?",
     "از کلاب خود خارج می‌شوید و به این کلاب درخواست می‌دهید؟\n{}"},
    {"Leave", "خروج"},
    {"Leave & Join", "خروج و عضویت"},
    {"Leave & Request", "خروج و درخواست"},

    // Joining.
    {"Wellcome!", "خوش آمدید!"},
    {"You joined a new Club!", "عضو یک کلاب تازه شدید!"},
    {"Let's go!", "برویم!"},
    {"Almost There!", "چیزی نمانده!"},
    {"Your Request to join the club is pending approval.", "درخواست عضویت شما در انتظار تایید است."},
    {"You Banned!", "شما مسدود شده‌اید!"},
    {"owner of this club banned you!\n You cant join.",
     "رهبر این کلاب شما را مسدود کرده است!\nنمی‌توانید عضو شوید."},
    {"Club is full", "کلاب پر است"},
    {"Sorry Club is full now...", "متاسفانه کلاب جای خالی ندارد..."},
    {"Club is Closed", "کلاب بسته است"},
    {"Sorry Club is closed...", "متاسفانه کلاب عضو نمی‌پذیرد..."},
    {"Club Deleted!", "کلاب حذف شده است!"},
    {"Seems owner of club decide to close it for ever\n Please try another clubs.",
     "رهبر کلاب آن را برای همیشه بسته است\nکلاب‌های دیگر را امتحان کنید."},

    // Founding.
    {"Congratulations!", "تبریک!"},
    {"You have successfully created a new Club!", "کلاب شما ساخته شد!"},
    {"Club not created", "کلاب ساخته نشد"},
    {"Something went wrong, so you have your money back.\nPlease try again.",
     "مشکلی پیش آمد و هزینه به شما برگشت.\nدوباره تلاش کنید."},

    // Running a club.
    {"No Request", "درخواستی نیست"},
    {"Requests waiting !", "درخواست‌ها منتظرند!"},
    {"Wants to Join the Club", "می‌خواهد عضو کلاب شود"},
    {"Wants to Leave the Club !", "می‌خواهد از کلاب خارج شود!"},
    {"Your Club is full!", "کلاب شما پر است!"},
    {"Your club may have many requests..\n but when club limit reached no one can join",
     "شاید درخواست‌های زیادی داشته باشید\nاما وقتی کلاب پر باشد کسی نمی‌تواند عضو شود"},
    {"To Late!", "دیر شد!"},
    {"This client already joiend to another club", "این بازیکن عضو کلاب دیگری شده است"},
    {"Transfer Leadership?", "واگذاری رهبری؟"},
    {"Are you sure want to transfer the leadership to {}?",
     "رهبری کلاب را به این بازیکن می‌سپارید؟\n{}"},
    {"Transfer", "واگذاری"},
};

// Searches from the top and ignores case, so "Closed" on a button and "closed" as a status share
// one entry, as do "Ok" and "OK". Without a match it returns the caller's own view, which is valid
// only as long as the caller's text.
std::string_view InPersian(std::string_view english) {
  const auto found = std::ranges::find_if(
      kTranslations, [english](const Translation& text) { return EqualsIgnoreCase(text.english, english); });
  return found == std::end(kTranslations) ? english : found->persian;
}

}  // namespace

std::string ClubText(std::string_view english, std::string_view name) {
  // The name goes in last and is never looked up itself. In English, "Do you want to leave your
  // club\nand join {} ?" with the name "Lions" ends in "and join Lions ?". Without a name, "{}" is
  // replaced by nothing. The result is a new string, so it does not depend on the views passed in.
  return ReplaceAll(GameManager::instance->IsFarsi() ? InPersian(english) : english, "{}", name);
}

}  // namespace lumen
