#pragma once
// Everything the service keeps: accounts and their owned tanks, login tokens, the public
// server list, match progress, reports of games against CPU players and invitations. It runs
// on SQLite or PostgreSQL alike (sql_connection.h); operations may be called from any thread.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "services/account/records.h"
#include "services/account/sql_connection.h"

namespace account {

struct StoredAccount {
  std::int64_t id = 0;
  std::string passwordHash;
  // Password and Email are always empty: neither ever leaves the store.
  PlayerInfo profile;
};

struct TokenOwner {
  std::int64_t id = 0;
  std::string account;
};

// A game against CPU players as the store hands it to the judge: how many were rewarded in
// the last hour and when the last one was.
struct BotsHistory {
  int reportsInLastHour = 0;
  std::optional<std::int64_t> lastReport;
};

// The judge's verdict: credits to pay, or a refusal's message key.
using BotsVerdict = std::variant<int, std::string>;

enum class PurchaseOutcome { Bought, AlreadyOwned, NotEnoughCredits };

class AccountStore {
 public:
  using ConnectionFactory = std::function<std::unique_ptr<SqlConnection>()>;

  // Opens the connections and brings the schema up to date. An empty URL means the SQLite
  // file "accounts.sqlite3" in the data folder; "sqlite:PATH" names another file;
  // "postgresql://..." (or "postgres://...") a PostgreSQL database.
  static std::unique_ptr<AccountStore> Open(const std::string& databaseUrl,
                                            const std::filesystem::path& dataFolder);
  AccountStore(const ConnectionFactory& connect, int connections);
  ~AccountStore();

  // False when the name is taken. An invitation naming the account or its e-mail makes its
  // sender the new account's inviter.
  bool CreateAccount(const std::string& account, const std::string& passwordHash, const std::string& email,
                     std::int64_t now);
  std::optional<StoredAccount> FindAccount(const std::string& account, std::int64_t now);

  // Stores a token's digest until `expires`, records the login and forgets the account's
  // expired tokens.
  void IssueToken(std::int64_t accountId, const std::string& tokenDigest, std::int64_t expires, std::int64_t now);
  std::optional<TokenOwner> FindToken(const std::string& tokenDigest, std::int64_t now);
  bool RevokeToken(const std::string& tokenDigest);
  int CountOnline(std::int64_t now);

  void PublishServer(const ServerInfo& server, std::int64_t now);
  std::vector<ServerInfo> ListServers(std::int64_t updatedSince);

  // Folds a dedicated server's report into the account's totals (match_report.h); false when
  // there is no such account.
  bool RecordMatch(const PlayerInfo& report);
  std::optional<std::int64_t> AddCredits(const std::string& account, std::int64_t credits);
  // The balance after the purchase, or the reason it failed with the balance unchanged.
  std::pair<PurchaseOutcome, std::int64_t> Purchase(std::int64_t accountId, const std::string& model,
                                                    std::int64_t price);
  // Judges and, when paid, records a game against CPU players in one transaction, so
  // simultaneous reports cannot slip past the judge together. Returns the verdict and the
  // balance afterwards.
  std::pair<BotsVerdict, std::int64_t> RewardBotsGame(std::int64_t accountId, std::int64_t now,
                                                      const std::function<BotsVerdict(const BotsHistory&)>& judge);
  void AddInvitation(const std::string& inviter, const std::string& friendName, const std::string& email,
                     std::int64_t now);

 private:
  class Lease;
  Lease Acquire();
  template <class Work>
  auto InTransaction(Work&& work);

  std::mutex mutex_;
  std::condition_variable released_;
  std::vector<std::unique_ptr<SqlConnection>> idle_;
};

}  // namespace account
