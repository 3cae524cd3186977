// info: the radio's information area (serial number, dates, dealer data).

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/radio_session.h"
#include "core/model/fixed_text.h"

namespace krv::cli {
namespace {

// The fields the radio fills, in the order of its information area.
std::vector<std::pair<std::string, std::string>> RadioFields(const RadioInfoRecord& info) {
    // shown trims the stored fixed-width field and converts it from Latin-1 to UTF-8. nlohmann's
    // dump throws on invalid UTF-8 by default, and this conversion keeps the JSON output valid.
    auto shown = [](std::string_view stored) { return Latin1ToUtf8(TrimField(stored)); };
    // The vector fixes the field order, and both the JSON object and the text listing follow it.
    return {
        {"SalesAreaCode", shown(info.SalesAreaCode)},
        {"LotNumber", shown(info.LotNumber.Raw())},
        {"CustomerCode", shown(info.CustomerCode.Raw())},
        {"SerialNumber", shown(info.SerialNumber.Raw())},
        {"ProductionDate", shown(info.ProductionDate.Raw())},
        {"RepairDate", shown(info.RepairDate.Raw())},
        {"RepairReason", shown(info.RepairReason.Raw())},
        {"DealerCode", shown(info.DealerCode.Raw())},
        {"StockInTime", shown(info.StockInTime.Raw())},
        {"SaleTime", shown(info.SaleTime.Raw())},
        {"Handler", shown(info.Handler.Raw())},
    };
}

} // namespace

// Registers info, which reads the radio through the port options added below and then prints the
// fields.
void AddInfoCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0) {
    auto* command = app.add_subcommand(
        "info", "Read the radio's information area (serial number, dates, dealer data)");
    auto radio = std::make_shared<RadioOptions>();
    auto json = std::make_shared<bool>(false);
    AddPortOptions(command, *radio);
    command->add_flag("--json", *json, "print the fields as a JSON object");
    command->callback([&options, &exitCode, argv0, radio, json] {
        AppContext context = MakeContext(options, argv0);
        // Any code other than ExitDone is kept as the exit code and nothing is printed. The fields
        // are read from context.radioInfo only after a successful transfer.
        exitCode = RunTransfer(context, link::TransferKind::RadioInfo, *radio);
        if (exitCode != ExitDone) {
            return;
        }
        const auto fields = RadioFields(context.radioInfo);
        if (*json) {
            // ordered_json keeps insertion order, so the JSON keys appear in the same order as the
            // text lines.
            nlohmann::ordered_json object = nlohmann::ordered_json::object();
            for (const auto& [key, value] : fields) {
                object[key] = value;
            }
            std::cout << object.dump(2) << '\n';
            return;
        }
        // Plain output is one "Key: value" line per field.
        for (const auto& [key, value] : fields) {
            std::cout << key << ": " << value << '\n';
        }
    });
}

} // namespace krv::cli
