#pragma once

#include <functional>
#include <string>

#include "platform/scene/component.h"
#include "social/club_data.h"

namespace lumen {

class Button;
class Grid;
class Label;
class UIClubMemberPrefab;
class Widget;

// What the player's role allows on one other member. An action changes the rows, not the club's record.
class UIClubAdminPanel : public Component {
 public:
  // The depth to which the member's row is lifted; the panel must lie above it.
  static constexpr int kFocusDepth = 45;

  // Does nothing for the player's own row.
  void Open(UIClubMemberPrefab& row, bool isOwner, bool isColeader, bool isOfficer);
  void ResizeBg();
  // Also puts the row back.
  void Close();

  ClubMember member;
  Ref<Label> clientNameLbl;
  Ref<Button> profileBtn, promoteOfficerBtn, promoteColeaderBtn, removeOfficerBtn, removeColeaderBtn;
  Ref<Button> TransferOwnerBtn, KickBtn, BanBtn;
  Ref<Grid> grid;
  Ref<Widget> bg;
  int headerSize = 50;

 private:
  void Bind(Button& button, bool allowed, std::function<void()> action);
  void ShowProfile();
  void ChangeRole(const std::string& role, const std::string& title);
  std::function<void()> RemoveRow();
  void ConfirmTransfer();
  void OnTransferred(const std::string& id);
  std::function<void(const std::string&)> OnError();
};

}  // namespace lumen
