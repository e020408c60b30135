/*
 * Loads a map, derives its records and prints them as one JSON object on a single line. The
 * derivation gives TopMenuNum and the records, workTableRows joins these with the structure into
 * rows, and recordJson turns each row into an object.
 */
#include "cli/CliContext.h"

#include "codegen/WorkTable.h"
#include "core/Derivation.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

namespace mz::cli {

namespace {

// Whole levels are written as integers and others as fractions: 2.0 becomes 2, while 1.5 stays
// 1.5. The cast needs a level that fits into a long long.
nlohmann::ordered_json levelJson(double level) {
    if (level == std::floor(level))
        return static_cast<long long>(level);
    return level;
}

// The ordered_json type keeps keys in the order they are assigned, so moving a line here changes
// the output. Text in code-page bytes must pass through toUtf8, because dump() throws on strings
// that are not valid UTF-8.
nlohmann::ordered_json recordJson(const WorkTableRow& r, const CodePage& cp) {
    // Keys in the work table's column order.
    nlohmann::ordered_json j;
    j["ControlIndex"] = r.ControlIndex;
    j["Container"] = cp.toUtf8(r.Container);
    j["Level"] = levelJson(r.Level);
    j["Caption"] = cp.toUtf8(r.Caption);
    j["ItemType"] = r.ItemType;
    j["ItemState"] = r.ItemState;
    j["Checked"] = r.Checked;
    j["CheckedVarIndex"] = cp.toUtf8(r.CheckedVarIndex);
    j["Picture"] = cp.toUtf8(r.Picture);
    j["Place"] = r.Place;
    j["MenuNum"] = r.MenuNum;
    j["MenuName"] = r.MenuName;
    j["ItemMagicNum"] = r.ItemMagicNum;
    j["ItemSubMenu"] = r.ItemSubMenu;
    j["CompletePath"] = cp.toUtf8(r.CompletePath);
    return j;
}

} // namespace

void addRecordsCommand(CLI::App& app, CliContext& context) {
    auto* command = app.add_subcommand("records", "Load a map file, derive its records and print them as JSON");
    auto map = std::make_shared<std::string>();
    auto mapPath = std::make_shared<std::optional<std::string>>();
    command->add_option("MAP", *map, "the map file")->required();
    command->add_option_function<std::string>(
        "--map-path", [mapPath](const std::string& text) { *mapPath = text; },
        "the text written as the map's path (default: its absolute path)");
    command->callback([&context, map, mapPath] {
        auto structure = context.loadMap(*map, *mapPath);
        if (!structure)
            return;
        CheckVarCounter counter;
        const auto derived = DeriveConstructRecords(*structure, counter);
        nlohmann::ordered_json result;
        result["TopMenuNum"] = derived.TopMenuNum;
        // Setting the array first makes a map without rows print "records":[]; otherwise the key
        // would be absent.
        result["records"] = nlohmann::ordered_json::array();
        for (const auto& row : workTableRows(*structure, derived.records))
            result["records"].push_back(recordJson(row, context.codePage()));
        *context.out << result.dump() << '\n';
    });
}

} // namespace mz::cli
