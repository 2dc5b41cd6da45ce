#pragma once

namespace lumen::server {

// Run at every start. Days are counted from 1970 in UTC; a week is named by its Monday.
inline constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  token_hash TEXT UNIQUE NOT NULL,
  push_hash TEXT,
  -- The profile as last saved, and beside it what lists show of it.
  profile TEXT NOT NULL DEFAULT '{}',
  name TEXT NOT NULL DEFAULT '',
  country TEXT NOT NULL DEFAULT 'any',
  level INTEGER NOT NULL DEFAULT 0,
  score INTEGER NOT NULL DEFAULT 0,
  avatar TEXT NOT NULL DEFAULT '{}');
CREATE INDEX IF NOT EXISTS accounts_by_push ON accounts (push_hash);
INSERT INTO sqlite_sequence SELECT 'accounts', 1000 WHERE NOT EXISTS (SELECT * FROM sqlite_sequence);

CREATE TABLE IF NOT EXISTS history (account INTEGER NOT NULL, time INTEGER NOT NULL, type TEXT, data TEXT);
CREATE TABLE IF NOT EXISTS reports (account INTEGER NOT NULL, time INTEGER NOT NULL, target TEXT, reason TEXT);
CREATE TABLE IF NOT EXISTS pushes (account INTEGER NOT NULL, time INTEGER NOT NULL, message TEXT NOT NULL);

CREATE TABLE IF NOT EXISTS totals (
  board TEXT NOT NULL, account INTEGER NOT NULL, total INTEGER NOT NULL, PRIMARY KEY (board, account));
CREATE TABLE IF NOT EXISTS gains (
  board TEXT NOT NULL, day INTEGER NOT NULL, account INTEGER NOT NULL, amount INTEGER NOT NULL,
  PRIMARY KEY (board, day, account));
CREATE TABLE IF NOT EXISTS unsettled_weeks (monday INTEGER PRIMARY KEY);
CREATE TABLE IF NOT EXISTS rewards (account INTEGER NOT NULL, reward TEXT NOT NULL);
-- Rewards that a claim has answered with and the game has not yet said it credited. A reply can be lost to a
-- crash or a cut connection, so each stays here, under an id that no other reward ever gets, and is sent again
-- until the game confirms it.
CREATE TABLE IF NOT EXISTS sent_rewards (
  id INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER NOT NULL, reward TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS sent_rewards_by_account ON sent_rewards (account);

CREATE TABLE IF NOT EXISTS clubs (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT, description TEXT, status TEXT, location TEXT, logo TEXT,
  score_required INTEGER, member_limit INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS members (
  joined INTEGER PRIMARY KEY AUTOINCREMENT,
  account INTEGER UNIQUE NOT NULL REFERENCES accounts,
  club INTEGER NOT NULL REFERENCES clubs ON DELETE CASCADE,
  role INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS members_by_club ON members (club);
-- Join requests, invitations and bans.
CREATE TABLE IF NOT EXISTS club_marks (
  club INTEGER NOT NULL REFERENCES clubs ON DELETE CASCADE,
  kind TEXT NOT NULL,
  account INTEGER NOT NULL REFERENCES accounts,
  UNIQUE (club, kind, account));

CREATE TABLE IF NOT EXISTS challenges (
  posted INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER UNIQUE NOT NULL, record TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS challenge_requests (
  sent INTEGER PRIMARY KEY AUTOINCREMENT, target INTEGER NOT NULL, sender INTEGER NOT NULL,
  record TEXT NOT NULL, UNIQUE (target, sender));
)sql";

}  // namespace lumen::server
