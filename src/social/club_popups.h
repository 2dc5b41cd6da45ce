#pragma once

// The popups of founding and editing a club.

#include <functional>
#include <string>

#include "social/rows.h"

namespace lumen {

class Button;
class Label;
class TextInput;
class UISelectionList;
struct ClubData;

// Where the leader changes the club's details. Its controls write through the club screen.
class UIEditClubPopup : public Component {
 public:
  void Init(const ClubData& club);
  void SetClubLogo();
  void Close() { object().SetActive(false); }

  Ref<TextInput> clubNameInput, clubDescriptionInput;
  Ref<UISelectionList> clubStatus, clubScoreRequired;
  Ref<Label> clubLocationLbl, clubIdLbl;
  Ref<Sprite> clubLogo;
  Ref<Button> saveBtn;
};

// One logo of the picker. A tap chooses it at once.
class UIClubLogoPrefab : public Component {
 public:
  void Init(const std::string& logo);
  void Select();

  Ref<Sprite> icon;
};

// The picker of the catalogue's club logos. Its result is a sprite's name.
class UIClubSelectLogo : public Component {
 public:
  void OpenForResult(std::function<void(const std::string&)> result, std::function<void()> cancel = nullptr);
  void Select(UIClubLogoPrefab& row) { selected = row; }
  void Confirm();
  void Close();

  RowPool<UIClubLogoPrefab> logos;
  Ref<UIClubLogoPrefab> selected;
  std::function<void(const std::string&)> onResult;
  std::function<void()> onCancel;
};

}  // namespace lumen
