#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "services/respond.h"
#include "social/board.h"

namespace lumen {

// Fetches the boards of players and clubs for the leaderboard page, and keeps them while that is open.
class Leaderboard : public Component {
 public:
  // A board, and what it was asked for with.
  struct Reply {
    std::string name;
    std::string type;
    Board board;
  };

  static inline Ref<Leaderboard> instance;

  // Each shows the page, unless another board is still loading.
  void GetLeaderboard(const std::string& name, const std::string& type);
  void GetClubLeaderboard(const std::string& name, const std::string& type, const std::string& clubID);
  void GetWeeklyBoard();
  void GetClubWeeklyBoard();

  void GenerateBoard(const std::vector<int>& rewards, const std::vector<BoardMember>& board,
                     const BoardMember& me, const std::string& type, bool isClub);
  // Drops the kept replies, and the one that is on its way.
  void Forget();
  void OnEndtimeReached();

  bool loadInProgress = false;
  std::optional<Reply> boardData;
  std::optional<Reply> clubBoardData;

 protected:
  void OnCreate() override { instance = this; }
  void OnStart() override;

 private:
  using Request = std::function<void(RespondCallback onReply, RespondCallback onError)>;

  void Open(const std::string& name, const std::string& type, bool isClub, const Request& request);
  void Show(const Reply& reply, bool isClub);
  void OnFailed();

  int forgotten_ = 0;  // How often `Forget` has run; a reply from before the last time is stale.
};

}  // namespace lumen
