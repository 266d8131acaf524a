/*
 * Runs the service's SQL over a fixed pool of connections, with each statement prepared once per
 * connection and called by name afterwards. Open picks the driver, and the constructor migrates
 * the schema, prepares the statements and fills `idle_`. An operation borrows a connection through
 * Acquire, runs its statements with Query and copies the rows into records; the Lease hands the
 * connection back when the scope ends. Operations whose steps must succeed or fail together go
 * through InTransaction. The pool is the only state threads share here, guarded by `mutex_`, and
 * ordering between simultaneous changes to one account is left to database locks.
 */
#include "services/account/account_store.h"

#include <algorithm>
#include <limits>
#include <span>
#include <utility>

#include "services/account/match_report.h"
#include "services/account/postgres_connection.h"
#include "services/account/schema.h"
#include "services/account/sqlite_connection.h"

namespace account {
namespace {

// The pool size is also the number of operations that can run at once; one more caller waits in
// Acquire.
constexpr int SQLITE_CONNECTIONS = 4;
constexpr int POSTGRES_CONNECTIONS = 8;
constexpr std::int64_t SECONDS_PER_HOUR = 3600;

struct Statement {
  const char* name;
  const char* sql;
};

// Values and columns are matched by position: the first value given to Query is $1, and readers
// fetch columns by index, so a changed column list needs the same change in its reader. A token is
// live while `expires > now` and deleted once `expires <= now`, so one with expires 1000 works at
// 999 and is dead at 1000. RETURNING makes an UPDATE or DELETE answer with a row only if it
// matched one, which callers use to detect a missing account or token.
const Statement STATEMENTS[] = {
    {"account_insert",
     "INSERT INTO accounts (account, password_hash, email, invited_by, creation_date) "
     "VALUES ($1, $2, $3, $4, $5)"},
    {"inviter_of", "SELECT inviter FROM invitations WHERE friend = $1 OR email = $2 ORDER BY created LIMIT 1"},
    {"account_by_name",
     "SELECT id, password_hash, matches_won, rounds_won, matches_played, rounds_played, shots, hits, kills, "
     "deaths, direct_hits, damage, exp, creation_date, last_login, tank_model, elo, credits, invited_by "
     "FROM accounts WHERE account = $1"},
    {"account_has_token", "SELECT COUNT(*) FROM tokens WHERE account_id = $1 AND expires > $2"},
    {"tanks_of", "SELECT model FROM owned_tanks WHERE account_id = $1 ORDER BY model"},
    {"token_insert", "INSERT INTO tokens (token_hash, account_id, expires) VALUES ($1, $2, $3)"},
    {"tokens_expired_delete", "DELETE FROM tokens WHERE account_id = $1 AND expires <= $2"},
    {"last_login_set", "UPDATE accounts SET last_login = $2 WHERE id = $1"},
    {"token_owner",
     "SELECT a.id, a.account FROM tokens t JOIN accounts a ON a.id = t.account_id "
     "WHERE t.token_hash = $1 AND t.expires > $2"},
    {"token_delete", "DELETE FROM tokens WHERE token_hash = $1 RETURNING account_id"},
    {"online_count", "SELECT COUNT(DISTINCT account_id) FROM tokens WHERE expires > $1"},
    {"server_upsert",
     "INSERT INTO servers (server_id, server_name, address, port, players, max_players, game_started, "
     "game_start_time, round_number, updated) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10) "
     "ON CONFLICT (server_id) DO UPDATE SET server_name = excluded.server_name, address = excluded.address, "
     "port = excluded.port, players = excluded.players, max_players = excluded.max_players, "
     "game_started = excluded.game_started, game_start_time = excluded.game_start_time, "
     "round_number = excluded.round_number, updated = excluded.updated"},
    {"servers_since",
     "SELECT server_id, server_name, address, port, players, max_players, game_started, game_start_time, "
     "round_number FROM servers WHERE updated >= $1 ORDER BY server_name, server_id"},
    // Writing a column onto itself takes the account's row lock on PostgreSQL; on SQLite the
    // transaction already holds the write lock.
    {"account_lock_by_name", "UPDATE accounts SET credits = credits WHERE account = $1 RETURNING id"},
    {"account_lock", "UPDATE accounts SET credits = credits WHERE id = $1 RETURNING credits"},
    {"progress_of",
     "SELECT rounds_played, rounds_won, shots, hits, kills, deaths, direct_hits, damage "
     "FROM match_progress WHERE account_id = $1"},
    {"progress_put",
     "INSERT INTO match_progress (account_id, rounds_played, rounds_won, shots, hits, kills, deaths, "
     "direct_hits, damage) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) ON CONFLICT (account_id) DO UPDATE SET "
     "rounds_played = excluded.rounds_played, rounds_won = excluded.rounds_won, shots = excluded.shots, "
     "hits = excluded.hits, kills = excluded.kills, deaths = excluded.deaths, "
     "direct_hits = excluded.direct_hits, damage = excluded.damage"},
    {"progress_delete", "DELETE FROM match_progress WHERE account_id = $1"},
    {"totals_add",
     "UPDATE accounts SET rounds_played = rounds_played + $2, rounds_won = rounds_won + $3, "
     "shots = shots + $4, hits = hits + $5, kills = kills + $6, deaths = deaths + $7, "
     "direct_hits = direct_hits + $8, damage = damage + $9, matches_played = matches_played + $10, "
     "matches_won = matches_won + $11, exp = exp + $12, credits = credits + $13 WHERE id = $1"},
    {"credits_add_by_name", "UPDATE accounts SET credits = credits + $2 WHERE account = $1 RETURNING credits"},
    {"credits_add", "UPDATE accounts SET credits = credits + $2 WHERE id = $1 RETURNING credits"},
    {"credits_spend", "UPDATE accounts SET credits = credits - $2 WHERE id = $1 AND credits >= $2 RETURNING credits"},
    {"tank_owned", "SELECT COUNT(*) FROM owned_tanks WHERE account_id = $1 AND model = $2"},
    {"tank_insert", "INSERT INTO owned_tanks (account_id, model) VALUES ($1, $2)"},
    {"bots_recent", "SELECT COUNT(*) FROM bots_reports WHERE account_id = $1 AND reported > $2"},
    {"bots_last", "SELECT MAX(reported) FROM bots_reports WHERE account_id = $1"},
    {"bots_insert", "INSERT INTO bots_reports (account_id, reported, credits) VALUES ($1, $2, $3)"},
    {"invitation_insert", "INSERT INTO invitations (inviter, friend, email, created) VALUES ($1, $2, $3, $4)"},
};

// The span points into the braced list of the call, which lives only until that call's full
// expression ends, so the values must not be referred to later.
std::vector<SqlRow> Query(SqlConnection& connection, const std::string& name,
                          std::initializer_list<SqlValue> values) {
  return connection.Run(name, std::span<const SqlValue>(values.begin(), values.size()));
}

// Database integers have 64 bits, the record fields 32. A plain cast could turn 3,000,000,000
// negative; this yields 2,147,483,647.
int Clamp32(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// Needs the tables to exist, since both databases check a statement against the schema when
// preparing it.
void PrepareAll(SqlConnection& connection) {
  for (const Statement& statement : STATEMENTS) connection.Prepare(statement.name, statement.sql);
}

// Searching backwards from position 0 tries only the start of the text, so the rest is not
// scanned.
bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

// Ties a borrowed connection to a scope, so it returns to the pool on early returns and exceptions
// too.
class AccountStore::Lease {
 public:
  Lease(AccountStore& store, std::unique_ptr<SqlConnection> connection)
      : store_(store), connection_(std::move(connection)) {}
  // Also rules out copying. Acquire can still return a Lease because it is built directly in the
  // caller's variable; a moved-from one would push a null connection into the pool.
  Lease(Lease&&) = delete;
  ~Lease() {
    {
      std::lock_guard lock(store_.mutex_);
      // The vector held all connections once during construction and keeps that capacity, so this
      // does not allocate inside a destructor.
      store_.idle_.push_back(std::move(connection_));
    }
    // Sent after the mutex is released, so the woken thread does not run straight into a held
    // lock. One connection came back, so one waiter is enough.
    store_.released_.notify_one();
  }
  SqlConnection& operator*() { return *connection_; }

 private:
  AccountStore& store_;
  std::unique_ptr<SqlConnection> connection_;
};

std::unique_ptr<AccountStore> AccountStore::Open(const std::string& databaseUrl,
                                                 const std::filesystem::path& dataFolder) {
  // A URL of an unknown kind throws instead of falling back to the default file, so a mistyped
  // setting cannot start the service on a different database.
  if (StartsWith(databaseUrl, "postgresql://") || StartsWith(databaseUrl, "postgres://"))
    return std::make_unique<AccountStore>([databaseUrl] { return OpenPostgres(databaseUrl); },
                                          POSTGRES_CONNECTIONS);
  std::filesystem::path file = dataFolder / "accounts.sqlite3";
  if (StartsWith(databaseUrl, "sqlite:"))
    file = databaseUrl.substr(std::string_view("sqlite:").size());
  else if (!databaseUrl.empty())
    throw SqlError("unknown kind of database URL (expected postgresql://... or sqlite:FILE)", false);
  return std::make_unique<AccountStore>([file] { return OpenSqlite(file); }, SQLITE_CONNECTIONS);
}

// Opens everything up front: if connecting, migrating or preparing throws, no store comes into
// being. No lock is needed, as no other thread can know the object yet.
AccountStore::AccountStore(const ConnectionFactory& connect, int connections) {
  for (int i = 0; i < connections; ++i) {
    auto connection = connect();
    // Once is enough, as the connections share one database, and it must come before the first
    // PrepareAll.
    if (i == 0) Migrate(*connection);
    PrepareAll(*connection);
    idle_.push_back(std::move(connection));
  }
}

// Leases refer back to the store, so all operations must have returned before it is destroyed.
AccountStore::~AccountStore() = default;

// Waits without a time limit until a connection is idle. A thread that already holds a lease must
// not call this: with 4 connections, 4 threads each asking for a second one would wait forever.
AccountStore::Lease AccountStore::Acquire() {
  std::unique_lock lock(mutex_);
  released_.wait(lock, [this] { return !idle_.empty(); });
  auto connection = std::move(idle_.back());
  idle_.pop_back();
  return Lease(*this, std::move(connection));
}

// Runs `work` on one connection and commits whatever it returns, so returning false or a refusal
// still commits; only an exception rolls back. The deduced return type means this must be defined
// above its callers.
template <class Work>
auto AccountStore::InTransaction(Work&& work) {
  Lease lease = Acquire();
  SqlConnection& connection = *lease;
  // Outside the try block, so a failed begin is passed on without a rollback.
  connection.Begin();
  try {
    auto result = work(connection);
    // Inside the try block, so a failed commit is rolled back as well.
    connection.Commit();
    return result;
  } catch (...) {
    try {
      connection.Rollback();
    } catch (const SqlError&) {
      // The connection is gone; the server has dropped the transaction with it.
    }
    // Passes on the original error, not one from the rollback; CreateAccount examines it for a
    // unique violation.
    throw;
  }
}

bool AccountStore::CreateAccount(const std::string& account, const std::string& passwordHash,
                                 const std::string& email, std::int64_t now) {
  try {
    return InTransaction([&](SqlConnection& c) {
      // The oldest matching invitation wins: with one from A at 100 and one from B at 200, A
      // becomes the inviter. Without a match an empty name is stored.
      const auto inviter = Query(c, "inviter_of", {account, email});
      const std::string invitedBy = inviter.empty() ? "" : inviter.front().Text(0);
      Query(c, "account_insert", {account, passwordHash, email, invitedBy, now});
      return true;
    });
  } catch (const SqlError& error) {
    // The transaction is already rolled back here. The database's unique constraint makes the
    // decision, so of two simultaneous registrations of a name one gets false.
    if (error.UniqueViolation()) return false;
    throw;
  }
}

std::optional<StoredAccount> AccountStore::FindAccount(const std::string& account, std::int64_t now) {
  Lease lease = Acquire();
  SqlConnection& c = *lease;
  const auto rows = Query(c, "account_by_name", {account});
  if (rows.empty()) return std::nullopt;
  const SqlRow& row = rows.front();
  StoredAccount stored;
  stored.id = row.Integer(0);
  stored.passwordHash = row.Text(1);
  PlayerInfo& p = stored.profile;
  p.Account = account;
  // Must follow the column order of account_by_name: these eleven fill columns 2 to 12, and the
  // reads below continue from 13 (creation_date) to 18 (invited_by).
  int* counters[] = {&p.MatchesWon, &p.RoundsWon, &p.MatchesPlayed, &p.RoundsPlayed, &p.Shots, &p.Hits,
                     &p.Kills,      &p.Deaths,    &p.DirectHits,    &p.Damage,       &p.Exp};
  std::size_t column = 2;
  for (int* counter : counters) *counter = Clamp32(row.Integer(column++));
  p.CreationDate = row.Integer(column++);
  p.LastLogin = row.Integer(column++);
  // Limited before the cast, which would otherwise wrap 256 round to 0.
  p.TankModel = static_cast<std::uint8_t>(std::clamp<std::int64_t>(row.Integer(column++), 0, 255));
  p.Elo = Clamp32(row.Integer(column++));
  p.Credits = Clamp32(row.Integer(column++));
  p.InvitedBy = row.Text(column);
  // Derived from live tokens, not stored. COUNT yields one row even when nothing matches, so
  // front() has a row to read.
  p.LoggedOn = Query(c, "account_has_token", {stored.id, now}).front().Integer(0) > 0;
  for (const SqlRow& tank : Query(c, "tanks_of", {stored.id})) p.Tanks.push_back(tank.Text(0));
  return stored;
}

// Only expired tokens are deleted, so an account's other live tokens stay valid beside the new
// one.
void AccountStore::IssueToken(std::int64_t accountId, const std::string& tokenDigest, std::int64_t expires,
                              std::int64_t now) {
  InTransaction([&](SqlConnection& c) {
    Query(c, "tokens_expired_delete", {accountId, now});
    Query(c, "token_insert", {tokenDigest, accountId, expires});
    Query(c, "last_login_set", {accountId, now});
    // InTransaction keeps the result in a variable, so the work cannot return void.
    return true;
  });
}

std::optional<TokenOwner> AccountStore::FindToken(const std::string& tokenDigest, std::int64_t now) {
  Lease lease = Acquire();
  const auto rows = Query(*lease, "token_owner", {tokenDigest, now});
  if (rows.empty()) return std::nullopt;
  return TokenOwner{rows.front().Integer(0), rows.front().Text(1)};
}

// True only if this call deleted the row, so revoking the same token twice gives false the second
// time. Expiry is not checked.
bool AccountStore::RevokeToken(const std::string& tokenDigest) {
  Lease lease = Acquire();
  return !Query(*lease, "token_delete", {tokenDigest}).empty();
}

// Counts accounts, not tokens: an account with three live tokens counts once.
int AccountStore::CountOnline(std::int64_t now) {
  Lease lease = Acquire();
  return Clamp32(Query(*lease, "online_count", {now}).front().Integer(0));
}

// A server's repeated reports overwrite its one row, and the fresh `updated` time is what keeps it
// in ListServers.
void AccountStore::PublishServer(const ServerInfo& s, std::int64_t now) {
  Lease lease = Acquire();
  Query(*lease, "server_upsert",
        {s.ServerId, s.ServerName, s.ServerAddress, std::int64_t{s.Port}, std::int64_t{s.Players},
         std::int64_t{s.MaxPlayers}, std::int64_t{s.GameStarted}, s.GameStartTime, std::int64_t{s.Round}, now});
}

// The limit is inclusive: a server updated exactly at `updatedSince` is listed. Servers with equal
// names are ordered by id, which keeps the list stable.
std::vector<ServerInfo> AccountStore::ListServers(std::int64_t updatedSince) {
  Lease lease = Acquire();
  std::vector<ServerInfo> servers;
  for (const SqlRow& row : Query(*lease, "servers_since", {updatedSince})) {
    ServerInfo& s = servers.emplace_back();
    s.ServerId = row.Text(0);
    s.ServerName = row.Text(1);
    s.ServerAddress = row.Text(2);
    s.Port = Clamp32(row.Integer(3));
    s.Players = Clamp32(row.Integer(4));
    s.MaxPlayers = Clamp32(row.Integer(5));
    s.GameStarted = row.Integer(6) != 0;
    s.GameStartTime = row.Integer(7);
    s.Round = Clamp32(row.Integer(8));
  }
  return servers;
}

bool AccountStore::RecordMatch(const PlayerInfo& report) {
  return InTransaction([&](SqlConnection& c) {
    // Locks the account before its progress is read. Otherwise two reports could fold onto the
    // same old progress and one would overwrite the other.
    const auto locked = Query(c, "account_lock_by_name", {report.Account});
    if (locked.empty()) return false;
    const std::int64_t id = locked.front().Integer(0);
    // Stays empty when no progress row exists, which FoldMatchReport can tell apart from a row of
    // zeros.
    std::optional<MatchFigures> progress;
    if (const auto rows = Query(c, "progress_of", {id}); !rows.empty()) {
      const SqlRow& r = rows.front();
      // Filled by position, so the column order of progress_of must match the member order of
      // MatchFigures.
      progress = MatchFigures{r.Integer(0), r.Integer(1), r.Integer(2), r.Integer(3),
                              r.Integer(4), r.Integer(5), r.Integer(6), r.Integer(7)};
    }
    const MatchUpdate update = FoldMatchReport(report, progress);
    const MatchFigures& a = update.added;
    // The statement adds to the stored totals, so it takes the increments from the fold and not
    // the report's own figures.
    Query(c, "totals_add",
          {id, a.roundsPlayed, a.roundsWon, a.shots, a.hits, a.kills, a.deaths, a.directHits, a.damage,
           update.matchesPlayed, update.matchesWon, update.exp, update.credits});
    // The fold decides whether progress is kept for the next report or removed; deleting an absent
    // row does nothing.
    if (const auto& p = update.progress)
      Query(c, "progress_put",
            {id, p->roundsPlayed, p->roundsWon, p->shots, p->hits, p->kills, p->deaths, p->directHits, p->damage});
    else
      Query(c, "progress_delete", {id});
    return true;
  });
}

// The addition happens within a single UPDATE, so simultaneous calls add up without a transaction.
// No returned row means no such account.
std::optional<std::int64_t> AccountStore::AddCredits(const std::string& account, std::int64_t credits) {
  Lease lease = Acquire();
  const auto rows = Query(*lease, "credits_add_by_name", {account, credits});
  if (rows.empty()) return std::nullopt;
  return rows.front().Integer(0);
}

// `accountId` must belong to an existing account, since the balance is taken from the first row
// without a check.
std::pair<PurchaseOutcome, std::int64_t> AccountStore::Purchase(std::int64_t accountId, const std::string& model,
                                                                std::int64_t price) {
  return InTransaction([&](SqlConnection& c) {
    // The row lock holds until commit, so a second purchase for the account waits and then sees
    // the tank and balance this one leaves.
    const std::int64_t balance = Query(c, "account_lock", {accountId}).front().Integer(0);
    if (Query(c, "tank_owned", {accountId, model}).front().Integer(0) > 0)
      return std::pair{PurchaseOutcome::AlreadyOwned, balance};
    // The WHERE clause carries the price check: with 500 credits a price of 300 leaves 200, while
    // with 200 credits no row matches and nothing is spent. A price equal to the balance is
    // accepted.
    const auto spent = Query(c, "credits_spend", {accountId, price});
    if (spent.empty()) return std::pair{PurchaseOutcome::NotEnoughCredits, balance};
    // If this insert fails, the rollback also returns the credits.
    Query(c, "tank_insert", {accountId, model});
    return std::pair{PurchaseOutcome::Bought, spent.front().Integer(0)};
  });
}

// `judge` runs while the account is locked and a connection is held, so it should be quick and
// must not call back into the store.
std::pair<BotsVerdict, std::int64_t> AccountStore::RewardBotsGame(
    std::int64_t accountId, std::int64_t now, const std::function<BotsVerdict(const BotsHistory&)>& judge) {
  return InTransaction([&](SqlConnection& c) {
    const std::int64_t balance = Query(c, "account_lock", {accountId}).front().Integer(0);
    BotsHistory history;
    // The hour excludes its start: at 10000, reports later than 6400 count and one at exactly 6400
    // does not.
    history.reportsInLastHour =
        Clamp32(Query(c, "bots_recent", {accountId, now - SECONDS_PER_HOUR}).front().Integer(0));
    // MAX answers with a row holding NULL when the account has no reports, so testing for a row is
    // not enough; the empty-text test leaves `lastReport` unset in that case.
    if (const auto last = Query(c, "bots_last", {accountId}); !last.empty() && !last.front().Text(0).empty())
      history.lastReport = last.front().Integer(0);
    BotsVerdict verdict = judge(history);
    const int* credits = std::get_if<int>(&verdict);
    // A refusal is not recorded, so it neither uses up the hourly limit nor moves the time of the
    // last report.
    if (!credits) return std::pair{std::move(verdict), balance};
    Query(c, "bots_insert", {accountId, now, std::int64_t{*credits}});
    const std::int64_t paid = Query(c, "credits_add", {accountId, std::int64_t{*credits}}).front().Integer(0);
    // `credits` points into `verdict`, so the verdict is moved out only after its last use.
    return std::pair{std::move(verdict), paid};
  });
}

void AccountStore::AddInvitation(const std::string& inviter, const std::string& friendName,
                                 const std::string& email, std::int64_t now) {
  Lease lease = Acquire();
  Query(*lease, "invitation_insert", {inviter, friendName, email, now});
}

}  // namespace account
