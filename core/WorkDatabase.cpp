/*
 * Keeps the derived menu records and the colour favourites in one SQLite file, and hands database
 * exceptions to the caller as errors. The records are replaced as a whole, either in one call or
 * in two steps: stageConstructRecords writes them with a token inside a transaction it leaves
 * open, and commitStaged makes both final. m_staged remembers that open transaction, which is
 * rolled back when a new stage begins, when staging or committing fails, and when the object is
 * assigned to or destroyed. Favourites are looked up by name, and the oldest row by rowid stands
 * for a name that occurs more than once.
 */
#include "core/WorkDatabase.h"

#include "core/TextFile.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <utility>

namespace mz {
namespace fs = std::filesystem;

namespace {

// Long enough for a short write of another instance of the program to finish, short enough that a
// file held by a stuck process is reported instead of freezing the window.
constexpr int kBusyTimeoutMs = 2000;

// Run at every open. A table that is already there keeps its columns, so a column added here does
// not reach existing files. Name carries no uniqueness rule, which is why the favourite queries
// pick a single row by rowid.
constexpr const char* kCreateTables = R"sql(
CREATE TABLE IF NOT EXISTS SaveConstruct (
    ControlIndex INTEGER, Container TEXT DEFAULT '', Level REAL DEFAULT 0, Caption TEXT DEFAULT '',
    ItemType TEXT DEFAULT '', ItemState TEXT DEFAULT '', Checked TEXT DEFAULT '', CheckedVarIndex TEXT DEFAULT '',
    Picture TEXT DEFAULT '', Place INTEGER DEFAULT 0, MenuNum INTEGER DEFAULT 0, MenuName TEXT DEFAULT '',
    ItemMagicNum INTEGER DEFAULT 0, ItemSubMenu INTEGER DEFAULT 0, CompletePath TEXT DEFAULT '');
CREATE TABLE IF NOT EXISTS MenuColors (
    Name TEXT DEFAULT '', TextColor INTEGER DEFAULT 0, BackGroundColor INTEGER DEFAULT 0);
)sql";

// A damaged database counts as a foreign file too. Other errors, such as a lock held elsewhere, do
// not, and are reported as a failure to open.
bool isNotADatabase(const SQLite::Exception& e) {
    return e.getErrorCode() == SQLITE_NOTADB || e.getErrorCode() == SQLITE_CORRUPT;
}

// Texts are code-page bytes; they go in and out as they are.
std::string textColumn(const SQLite::Column& column) {
    // The length is passed along so that a NUL byte inside does not cut the text short. The bytes
    // are copied because SQLite's pointer holds only until the statement moves on.
    return std::string(static_cast<const char*>(column.getBlob()), static_cast<std::size_t>(column.getBytes()));
}

} // namespace

WorkDatabase::WorkDatabase(std::unique_ptr<SQLite::Database> db, fs::path path)
    : m_db(std::move(db)), m_path(std::move(path)) {}
// The open transaction goes along with its connection. Clearing the flag of the source keeps its
// destructor from rolling back through a connection it no longer has.
WorkDatabase::WorkDatabase(WorkDatabase&& other) noexcept
    : m_db(std::move(other.m_db)), m_path(std::move(other.m_path)), m_staged(std::exchange(other.m_staged, false)) {}
WorkDatabase& WorkDatabase::operator=(WorkDatabase&& other) noexcept {
    if (this != &other) {
        // Must come before the connection is replaced, as the flag speaks of the transaction on
        // the old one.
        rollBackStaged();
        m_db = std::move(other.m_db);
        m_path = std::move(other.m_path);
        m_staged = std::exchange(other.m_staged, false);
    }
    return *this;
}
// The body runs before the members are destroyed, so the connection is still open for the
// rollback.
WorkDatabase::~WorkDatabase() {
    rollBackStaged();
}

void WorkDatabase::rollBackStaged() noexcept {
    if (!m_staged)
        return;
    // Cleared first, so that a rollback that fails is not tried again later.
    m_staged = false;
    try {
        m_db->exec("ROLLBACK");
    } catch (const std::exception&) {
        // The connection closes next, which rolls the transaction back all the same.
    }
}

Error WorkDatabase::failure(const std::string& what, const std::exception& e) const {
    return makeError(ErrorCode::Database,
                     "The work database \"" + displayPath(m_path) + "\" failed while " + what + ": " + e.what() + ".");
}

Result<WorkDatabase> WorkDatabase::open(const fs::path& appFolder) {
    const fs::path path = appFolder / kWorkDatabaseFileName;
    std::error_code ec;
    // The error_code forms give false instead of throwing, which matters because these checks
    // stand outside the try block.
    const bool existed = fs::exists(path, ec);
    if (existed && fs::is_directory(path, ec))
        return makeError(ErrorCode::Database, "The work database \"" + displayPath(path) + "\" is a folder.");
    try {
        // An existing file is opened without the create flag, then probed before anything is
        // written, so that a file that is not ours is never touched.
        const int flags = existed ? SQLite::OPEN_READWRITE : (SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        auto db = std::make_unique<SQLite::Database>(path.string(), flags, kBusyTimeoutMs);
        try {
            // SQLite does not read the file's content when it opens it, so a foreign file shows
            // itself only at this first query.
            db->exec("SELECT count(*) FROM sqlite_master");
        } catch (const SQLite::Exception& e) {
            if (isNotADatabase(e))
                return makeError(ErrorCode::NotADatabase,
                                 "The file \"" + displayPath(path) +
                                     "\" is not a work database of this program (it may come from another "
                                     "program). It was left untouched; colour favourites are not available.");
            // Goes to the outer catch, which reports it as a database that cannot be opened.
            throw;
        }
        db->exec(kCreateTables);
        return WorkDatabase(std::move(db), path);
    } catch (const std::exception& e) {
        return makeError(ErrorCode::Database,
                         "The work database \"" + displayPath(path) + "\" cannot be opened: " + e.what() + ".");
    }
}

// Opens no transaction itself: both callers have one open, and without it a failure midway would
// leave the table emptied or half filled. Rows are inserted in the order given, so their rowids
// rise in that order and constructRecords can return them the same way.
void WorkDatabase::insertConstructRecords(const std::vector<WorkTableRow>& rows) {
    m_db->exec("DELETE FROM SaveConstruct");
    SQLite::Statement insert(*m_db, "INSERT INTO SaveConstruct (ControlIndex, Container, Level, Caption, "
                                    "ItemType, ItemState, Checked, CheckedVarIndex, Picture, Place, MenuNum, "
                                    "MenuName, ItemMagicNum, ItemSubMenu, CompletePath) "
                                    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (const auto& r : rows) {
        insert.bind(1, r.ControlIndex);
        // The NoCopy binds leave SQLite pointing at the strings of the row. That holds here
        // because the row outlives the exec below, and the next round binds all fifteen parameters
        // anew.
        insert.bindNoCopy(2, r.Container);
        insert.bind(3, r.Level);
        insert.bindNoCopy(4, r.Caption);
        insert.bindNoCopy(5, r.ItemType);
        insert.bindNoCopy(6, r.ItemState);
        insert.bindNoCopy(7, r.Checked);
        insert.bindNoCopy(8, r.CheckedVarIndex);
        insert.bindNoCopy(9, r.Picture);
        insert.bind(10, r.Place);
        insert.bind(11, r.MenuNum);
        insert.bindNoCopy(12, r.MenuName);
        insert.bind(13, r.ItemMagicNum);
        insert.bind(14, r.ItemSubMenu);
        insert.bindNoCopy(15, r.CompletePath);
        insert.exec();
        // A statement that has run must be reset before it takes new values.
        insert.reset();
    }
}

Status WorkDatabase::replaceConstructRecords(const std::vector<WorkTableRow>& rows) {
    try {
        // Rolls back when it goes out of scope without a commit, so a failed insert leaves the
        // former records in place. SQLite does not nest transactions, so this call fails while a
        // stage is open.
        SQLite::Transaction transaction(*m_db);
        insertConstructRecords(rows);
        transaction.commit();
        return success();
    } catch (const std::exception& e) {
        return failure("storing the derived records", e);
    }
}

Status WorkDatabase::stageConstructRecords(const std::vector<WorkTableRow>& rows, std::uint32_t token) {
    // An earlier stage that was never committed is dropped; with it still open, the BEGIN below
    // would fail.
    rollBackStaged();
    try {
        // Taken for writing at once, so that a busy database fails here and not at the commit.
        m_db->exec("BEGIN IMMEDIATE");
        // Set only once BEGIN has succeeded, so that the catch block does not roll back a
        // transaction that was never opened.
        m_staged = true;
        insertConstructRecords(rows);
        // The database header's user version carries the token; it commits and rolls back with the table.
        m_db->exec("PRAGMA user_version = " + std::to_string(token));
        return success();
    } catch (const std::exception& e) {
        rollBackStaged();
        return failure("storing the derived records", e);
    }
}

// Needs a stage before it: with no transaction open, SQLite refuses the COMMIT and the call
// returns a failure.
Status WorkDatabase::commitStaged() {
    try {
        m_db->exec("COMMIT");
        // Cleared only after the COMMIT went through. A refused one can leave the transaction
        // open, and the catch block needs the flag to roll it back.
        m_staged = false;
        return success();
    } catch (const std::exception& e) {
        rollBackStaged();
        return failure("storing the derived records", e);
    }
}

// Gives 0 for a database in which no token was ever set. A connection sees its own uncommitted
// changes, so ask while nothing is staged.
Result<std::uint32_t> WorkDatabase::committedToken() {
    try {
        SQLite::Statement query(*m_db, "PRAGMA user_version");
        query.executeStep();
        return static_cast<std::uint32_t>(query.getColumn(0).getInt());
    } catch (const std::exception& e) {
        return failure("reading the mark of its last run", e);
    }
}

Result<std::vector<WorkTableRow>> WorkDatabase::constructRecords() {
    try {
        std::vector<WorkTableRow> records;
        SQLite::Statement query(*m_db, "SELECT ControlIndex, Container, Level, Caption, ItemType, ItemState, "
                                       "Checked, CheckedVarIndex, Picture, Place, MenuNum, MenuName, ItemMagicNum, "
                                       "ItemSubMenu, CompletePath FROM SaveConstruct ORDER BY rowid");
        while (query.executeStep()) {
            WorkTableRow r;
            // Columns are counted from 0 in the order of the SELECT, while the insert counts its
            // parameters from 1: ControlIndex is parameter 1 there and column 0 here. A column
            // added to one list must be added to the other and to both sets of numbers.
            r.ControlIndex = query.getColumn(0).getInt();
            r.Container = textColumn(query.getColumn(1));
            r.Level = query.getColumn(2).getDouble();
            r.Caption = textColumn(query.getColumn(3));
            r.ItemType = textColumn(query.getColumn(4));
            r.ItemState = textColumn(query.getColumn(5));
            r.Checked = textColumn(query.getColumn(6));
            r.CheckedVarIndex = textColumn(query.getColumn(7));
            r.Picture = textColumn(query.getColumn(8));
            r.Place = query.getColumn(9).getInt();
            r.MenuNum = query.getColumn(10).getInt();
            r.MenuName = textColumn(query.getColumn(11));
            r.ItemMagicNum = query.getColumn(12).getInt();
            r.ItemSubMenu = query.getColumn(13).getInt();
            r.CompletePath = textColumn(query.getColumn(14));
            records.push_back(std::move(r));
        }
        return records;
    } catch (const std::exception& e) {
        return failure("reading the derived records", e);
    }
}

Result<std::vector<ColourFavourite>> WorkDatabase::favourites() {
    try {
        std::vector<ColourFavourite> all;
        SQLite::Statement query(*m_db, "SELECT Name, TextColor, BackGroundColor FROM MenuColors ORDER BY rowid");
        while (query.executeStep())
            all.push_back(ColourFavourite{textColumn(query.getColumn(0)), query.getColumn(1).getInt(),
                                          query.getColumn(2).getInt()});
        return all;
    } catch (const std::exception& e) {
        return failure("reading the colour favourites", e);
    }
}

// The name is compared byte by byte, so letter case matters. A name that is not there gives an
// empty optional, not an error.
Result<std::optional<ColourFavourite>> WorkDatabase::findFavourite(const std::string& name) {
    try {
        SQLite::Statement query(*m_db, "SELECT Name, TextColor, BackGroundColor FROM MenuColors "
                                       "WHERE Name = ? ORDER BY rowid LIMIT 1");
        query.bindNoCopy(1, name);
        if (!query.executeStep())
            return std::optional<ColourFavourite>();
        return std::optional<ColourFavourite>(
            ColourFavourite{textColumn(query.getColumn(0)), query.getColumn(1).getInt(), query.getColumn(2).getInt()});
    } catch (const std::exception& e) {
        return failure("looking up a colour favourite", e);
    }
}

// Updates the favourite of that name, or adds it when there is none. Both steps share one
// transaction, which cannot begin while a stage is open.
Result<FavouriteSaved> WorkDatabase::saveFavourite(const ColourFavourite& favourite) {
    try {
        SQLite::Transaction transaction(*m_db);
        // The inner SELECT narrows the update to one row, the same one findFavourite returns;
        // later rows of that name keep their colours.
        SQLite::Statement update(*m_db, "UPDATE MenuColors SET TextColor = ?, BackGroundColor = ? WHERE rowid = "
                                        "(SELECT rowid FROM MenuColors WHERE Name = ? "
                                        "ORDER BY rowid LIMIT 1)");
        update.bind(1, favourite.TextColor);
        update.bind(2, favourite.BackGroundColor);
        update.bindNoCopy(3, favourite.Name);
        FavouriteSaved outcome = FavouriteSaved::Updated;
        // exec gives the number of rows matched, even when the colours were the same already, so 0
        // means that the name is not there.
        if (update.exec() == 0) {
            SQLite::Statement insert(*m_db, "INSERT INTO MenuColors (Name, TextColor, BackGroundColor) VALUES (?,?,?)");
            insert.bindNoCopy(1, favourite.Name);
            insert.bind(2, favourite.TextColor);
            insert.bind(3, favourite.BackGroundColor);
            insert.exec();
            outcome = FavouriteSaved::Added;
        }
        transaction.commit();
        return outcome;
    } catch (const std::exception& e) {
        return failure("saving a colour favourite", e);
    }
}

// Removes one row at most and returns false when none has the name. Of two rows with the same name
// the later one stays, and findFavourite returns it from then on.
Result<bool> WorkDatabase::deleteFavourite(const std::string& name) {
    try {
        SQLite::Statement remove(*m_db, "DELETE FROM MenuColors WHERE rowid = (SELECT rowid FROM MenuColors WHERE "
                                        "Name = ? ORDER BY rowid LIMIT 1)");
        remove.bindNoCopy(1, name);
        return remove.exec() > 0;
    } catch (const std::exception& e) {
        return failure("deleting a colour favourite", e);
    }
}

} // namespace mz
