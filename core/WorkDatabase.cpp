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

// SaveConstruct is defined as the file always had it, though nothing fills it any more: a file made
// here has the shape of one made by the earlier versions.
constexpr const char* kCreateTables = R"sql(
CREATE TABLE IF NOT EXISTS SaveConstruct (
    ControlIndex INTEGER, Container TEXT DEFAULT '', Level REAL DEFAULT 0, Caption TEXT DEFAULT '',
    ItemType TEXT DEFAULT '', ItemState TEXT DEFAULT '', Checked TEXT DEFAULT '', CheckedVarIndex TEXT DEFAULT '',
    Picture TEXT DEFAULT '', Place INTEGER DEFAULT 0, MenuNum INTEGER DEFAULT 0, MenuName TEXT DEFAULT '',
    ItemMagicNum INTEGER DEFAULT 0, ItemSubMenu INTEGER DEFAULT 0, CompletePath TEXT DEFAULT '');
CREATE TABLE IF NOT EXISTS MenuColors (
    Name TEXT DEFAULT '', TextColor INTEGER DEFAULT 0, BackGroundColor INTEGER DEFAULT 0);
)sql";

bool isNotADatabase(const SQLite::Exception& e) {
    return e.getErrorCode() == SQLITE_NOTADB || e.getErrorCode() == SQLITE_CORRUPT;
}

// Texts are code-page bytes; they go in and out as they are.
std::string textColumn(const SQLite::Column& column) {
    return std::string(static_cast<const char*>(column.getBlob()), static_cast<std::size_t>(column.getBytes()));
}

} // namespace

WorkDatabase::WorkDatabase(std::unique_ptr<SQLite::Database> db, fs::path path)
    : m_db(std::move(db)), m_path(std::move(path)) {}
WorkDatabase::WorkDatabase(WorkDatabase&& other) noexcept = default;
WorkDatabase& WorkDatabase::operator=(WorkDatabase&& other) noexcept = default;
WorkDatabase::~WorkDatabase() = default;

Error WorkDatabase::failure(const std::string& what, const std::exception& e) const {
    return makeError(ErrorCode::Database,
                     "The work database \"" + displayPath(m_path) + "\" failed while " + what + ": " + e.what() + ".");
}

Result<WorkDatabase> WorkDatabase::open(const fs::path& appFolder) {
    const fs::path path = appFolder / kWorkDatabaseFileName;
    std::error_code ec;
    const bool existed = fs::exists(path, ec);
    if (existed && fs::is_directory(path, ec))
        return makeError(ErrorCode::Database, "The work database \"" + displayPath(path) + "\" is a folder.");
    try {
        // An existing file is opened without the create flag, then probed before anything is
        // written, so that a file that is not ours is never touched.
        const int flags = existed ? SQLite::OPEN_READWRITE : (SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        auto db = std::make_unique<SQLite::Database>(path.string(), flags, kBusyTimeoutMs);
        try {
            db->exec("SELECT count(*) FROM sqlite_master");
        } catch (const SQLite::Exception& e) {
            if (isNotADatabase(e))
                return makeError(ErrorCode::NotADatabase,
                                 "The file \"" + displayPath(path) +
                                     "\" is not a work database of this program (it may come from another "
                                     "program). It was left untouched; colour favourites are not available.");
            throw;
        }
        db->exec(kCreateTables);
        return WorkDatabase(std::move(db), path);
    } catch (const std::exception& e) {
        return makeError(ErrorCode::Database,
                         "The work database \"" + displayPath(path) + "\" cannot be opened: " + e.what() + ".");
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

Result<FavouriteSaved> WorkDatabase::saveFavourite(const ColourFavourite& favourite) {
    try {
        SQLite::Transaction transaction(*m_db);
        SQLite::Statement update(*m_db, "UPDATE MenuColors SET TextColor = ?, BackGroundColor = ? WHERE rowid = "
                                        "(SELECT rowid FROM MenuColors WHERE Name = ? "
                                        "ORDER BY rowid LIMIT 1)");
        update.bind(1, favourite.TextColor);
        update.bind(2, favourite.BackGroundColor);
        update.bindNoCopy(3, favourite.Name);
        FavouriteSaved outcome = FavouriteSaved::Updated;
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
