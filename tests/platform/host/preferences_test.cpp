/*
 * Exercises the settings store on a real database file: values and types across reopening, writes
 * that can be skipped, a writer killed midway, and a damaged file. Opening the same path again
 * stands for a new run of the game. The kill test forks a child that writes without end and
 * reports through a pipe, so the parent can compare what was reported with what the file holds.
 */
#include "platform/host/preferences.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <fstream>

#include "platform/core/assets.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

namespace lumen {
namespace {

class StoredSettings : public ::testing::Test {
 protected:
  // Closes the database before the members go, as the temporary folder holds its file.
  ~StoredSettings() override { Preferences::Close(); }

  test::LogWatch log;
  test::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "settings.db";
};

TEST_F(StoredSettings, KeepValuesAndTypesAcrossRuns) {
  // The length is given because the text contains a zero byte, where a plain C string would end.
  // The quote would break a statement put together from text.
  const std::string awkward("'); DROP TABLE settings; \0 سلام \xff", 36);
  Preferences::Open(file);
  Preferences::SetText(awkward, awkward);
  Preferences::SetText("digits", "12");
  Preferences::SetText("empty", "");
  Preferences::SetInt("int", -5);
  Preferences::SetFloat("float", 3.0f);
  Preferences::SetInt("removed", 1);
  Preferences::Remove("removed");

  Preferences::Open(file);
  EXPECT_EQ(Preferences::GetText(awkward), awkward);
  EXPECT_EQ(Preferences::GetText("digits"), "12");
  // A text of digits is not converted: asking for a number gives the fallback 7. An empty text, on
  // the other hand, counts as present.
  EXPECT_EQ(Preferences::GetInt("digits", 7), 7);
  EXPECT_EQ(Preferences::FindText("empty"), "");
  EXPECT_EQ(Preferences::GetInt("int"), -5);
  EXPECT_EQ(Preferences::GetFloat("float"), 3.0f);
  EXPECT_FALSE(Preferences::Has("removed"));

  Preferences::Clear();
  Preferences::Open(file);
  EXPECT_TRUE(Preferences::Keys().empty());
}

// Setting a value that the file holds already writes nothing, so costs no wait for the disk.
TEST_F(StoredSettings, WriteOnlyWhatChanges) {
  // SQLite appends commits to this write-ahead log, so its size tells whether anything was
  // written.
  const std::filesystem::path journal = file.string() + "-wal";
  Preferences::Open(file);
  Preferences::SetInt("launched", 1);
  Preferences::SetText("name", "Guest");
  const auto written = std::filesystem::file_size(journal);
  Preferences::SetInt("launched", 1);
  Preferences::SetText("name", "Guest");
  EXPECT_EQ(std::filesystem::file_size(journal), written);
  // The number is the same but its type is not, so this must be written.
  Preferences::SetFloat("launched", 1);
  EXPECT_GT(std::filesystem::file_size(journal), written);
  Preferences::SetFloat("zero", 0.0f);
  // Equal to the stored zero when compared as a number, yet the sign has to be kept.
  Preferences::SetFloat("zero", -0.0f);

  Preferences::Open(file);
  EXPECT_EQ(Preferences::GetFloat("launched"), 1.0f);
  EXPECT_TRUE(std::signbit(Preferences::GetFloat("zero")));
  EXPECT_EQ(Preferences::GetText("name"), "Guest");
}

// Large enough to span many pages, so that a torn write would show.
std::string LongValue(int number) { return std::string(200'000, static_cast<char>('a' + number % 26)); }

// Writes ever higher numbers, and reports each one on the pipe once it is stored.
[[noreturn]] void WriteForever(const std::filesystem::path& file, int pipe) {
  Preferences::Open(file);
  for (int number = 0;; ++number) {
    Preferences::SetText("value", std::to_string(number) + LongValue(number));
    // The report follows the store, so a reported number is known to be in the file. _Exit ends
    // the child without running the test program's cleanup a second time.
    if (write(pipe, &number, sizeof number) < 0) std::_Exit(1);
  }
}

// Gives the last number that the writer reported.
int KillWriterAfter(const std::filesystem::path& file, int writes, int microseconds) {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("no pipe");
  const pid_t writer = fork();
  if (writer == 0) WriteForever(file, ends[1]);
  // While the parent held this end open, reading would never come to an end after the writer's
  // death.
  close(ends[1]);

  int stored = -1;
  while (read(ends[0], &stored, sizeof stored) > 0) {
    // After the kill the loop goes on reading reports left in the pipe, so the result is the last
    // one sent and may be higher than the number waited for.
    if (stored != writes) continue;
    usleep(microseconds);
    kill(writer, SIGKILL);
  }
  waitpid(writer, nullptr, 0);
  close(ends[0]);
  return stored;
}

TEST_F(StoredSettings, HoldTheOldOrTheNewValueAfterAKill) {
  for (int round = 0; round < 25; ++round) {
    // The delay grows from 0 to 888 microseconds, so the kill falls at different points of a
    // write.
    const int stored = KillWriterAfter(file, round, 37 * round);
    Preferences::Open(file);
    const std::string value = Preferences::GetText("value");
    // Closed before the next fork, since an SQLite connection must not be carried into a child
    // process.
    Preferences::Close();

    const int found = std::stoi(value);
    // The writer may die between storing a number and reporting it, so one more than the last
    // report is allowed.
    EXPECT_TRUE(found == stored || found == stored + 1) << found << " after " << stored;
    // The number in front tells which letters must follow; a mixture of two writes would differ.
    EXPECT_TRUE(value == std::to_string(found) + LongValue(found));
  }
}

TEST_F(StoredSettings, SetADamagedFileAside) {
  log.Expect("damaged");
  for (const std::string copy : {"1", "2"}) {
    const std::string junk = "This is no database, but it may be all that a player has left: " + copy;
    // The stream is a temporary, so the junk is flushed and the file closed before Open sees it.
    std::ofstream(file) << junk;
    Preferences::Open(file);
    Preferences::SetInt("works", 1);
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("works"), 1);
    Preferences::Close();
    // The second round overwrites the working database with new junk. Its copy takes the next
    // number, so the first copy is kept.
    EXPECT_EQ(ReadFile(file.string() + ".damaged-" + copy), junk);
  }
}

}  // namespace
}  // namespace lumen
