#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/mode_kinds.h"
#include "platform/core/ref.h"
#include "platform/scene/scene.h"
#include "profile/challenge_item.h"
#include "social/board.h"

namespace lumen {

class Button;
class CenterOnChild;
class Grid;
class Label;
class Picture;
class PopupList;
class ScaleByDistance;
class ScrollView;
class Sprite;
class TextInput;
class UIChallengeItem;
class UIChallengePopup;
class UILeaderboard;
class UIModeOptions;
class UIRangeSelector;
class Widget;
struct Mode;

// The challenge hall, where players post the hours in which they take challenges ("orders"), challenge one
// another, and see who challenged them ("requests"). It lies over the lobby, and every page switch closes it.
class UIHall : public Component {
 public:
  using ChallengeList = std::vector<ChallengeItem>;
  using SelectCallback = std::function<void(const std::shared_ptr<Mode>&)>;
  using TextCallback = std::function<void(const std::string&)>;

  void Open();
  void Close();
  void CancelDownloadAvatars();

  Ref<Sprite> avatarIcon, countryIcon, rankIcon;
  Ref<Picture> downloadedAvatar;
  Ref<Label> nameLbl, rankLbl;

  // ---- The player's own challenge. Its hours can be chosen from the lists or with the two handles. ----

  void SetFrom();
  void SetTo();
  void OnTimeChanged(int from, int to);
  void SubmitSchedule();
  void RemoveSchedule();

  int availablefrom = 0;
  int availableto = 0;
  std::array<std::string, 2> amPmEn{"AM", "PM"};
  std::array<std::string, 2> amPmFa{"صبح", "بعد از ظهر"};
  Ref<UIRangeSelector> rangeSelector;
  Ref<PopupList> fromPopup, toPopup, fromAmPmPopup, toAmPmPopup;
  Ref<Button> submitBtn, removeBtn;

  // ---- The two lists ----

  void InitialOrders();
  void InitialOrders(int from, int count);
  void GetOrders(int from, int count, std::function<void()> onError);
  void GenerateOrderItems(const ChallengeList& items, bool reset);
  // For the id in the input; without one it hides the last result.
  void Search();
  void InitialRequests();
  void InitialRequests(int from, int count);
  void GenerateRequestItems(const ChallengeList& items);

  int getItemsCount = 20;
  float tryNewItemsDelay = 2;
  float minScrollToUpdate = -4;
  std::string currentTab;
  int getItemsFrom = 0;
  int getRequestsItemsFrom = 0;
  ChallengeList receivedOrders, receivedRequests;
  ChallengeList sendedRequests;  // Those sent in this run, each under its target's id.

  Ref<Button> ordersTab, requestsTab;
  Ref<Widget> ordersPanel, requestsPanel;
  Ref<SceneObject> ordersLoading, requestsLoading, noOrdersNotice, noRequestsNotice;
  Ref<TextInput> searchInput;
  Ref<UIChallengeItem> searchItem, myOrder;
  Template<UIChallengeItem> rowPrefab;
  Ref<ScrollView> ordersList, requestsList;
  Ref<Grid> ordersGrid, requestsGrid;
  std::vector<Ref<UIChallengeItem>> generatedOrders, generatedRequests;

  // ---- Choosing the mode of a challenge ----

  void StartSelectingMode(UIChallengeItem& item, SelectCallback onChosen);
  // "8ball" or "9ball".
  void SelectMode(const std::string& mode);
  // With `choosable` there is one card, on which the player chooses the bet.
  void InitialModes(GameMode mode, GameRules rule, bool choosable);

  Ref<UIChallengeItem> currentItem;
  SelectCallback OnSelectMode;
  std::vector<std::shared_ptr<Mode>> modes;
  Ref<SceneObject> modesRoot, baseModesRoot, modeListRoot;
  Template<UIModeOptions> modePrefab;
  Ref<Grid> modeGrid;
  Ref<ScrollView> modeList;
  Ref<CenterOnChild> modeListSnap;
  Ref<ScaleByDistance> modesScaleList;
  std::vector<Ref<UIModeOptions>> generatedModes;

  // ---- Pushes. These work while the hall is closed. ----

  // Hands the device's push token to the backend, and then to `onComplete`.
  void UpdateFCMToken(TextCallback onComplete, TextCallback onError);
  void OnRequestReceived(const ChallengeItem& item);
  // Calls the sender of an accepted challenge to its room.
  void ResendMatchRequest(const Mode& mode, const ChallengeItem& item);
  void CreateRoomAndWait(const std::shared_ptr<Mode>& mode, const std::string& roomID);

  Ref<UIChallengePopup> challengePopup;

  // ---- The week's board of hall wins ----

  void GetLeaderboard();
  void GenerateBoard(const Board& board);
  void OnEndtimeReached();

  bool loadInProgress = false;
  std::optional<Board> boardData;
  Ref<UILeaderboard> leaderboard;

 protected:
  void OnStart() override;
  // Fetches the next page of orders when the list is pulled past its end.
  void OnFrame() override;

 private:
  void ShowPlayer();
  void DropBoard();

  void ShowSchedule();
  const std::array<std::string, 2>& HalfDayWords() const;
  void PutHoursIntoLists(int from, int to);
  void OnListChanged();
  void NameHandles();
  void ShowPosted(bool isPosted);
  void OnPosted(const ChallengeItem& posted);
  void OnRemoved();

  void ShowTab(const std::string& tab);
  bool ShowsAnyOrder() const;
  void OnOrders(int from, const Json& page);

  double lastTime = 0;          // When the list's position is next looked at.
  bool TryGetNewItems = false;  // A pull fetched a page, and the list has not come to rest since.
  int listing_ = 0;  // Counts the times that a list was begun, to tell replies that are out of date.
};

}  // namespace lumen
