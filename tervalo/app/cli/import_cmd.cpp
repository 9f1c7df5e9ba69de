/*
 * Replaces one table of a project with the rows of a sheet and writes the result to a new file.
 * The steps run in a fixed order: arguments, project, target borehole, sheet, column mapping,
 * conversion, and only then the assignment and the write. Every failure returns before write_file
 * is reached, so a bad sheet or an unknown borehole leaves no output behind. The project is
 * changed only in memory until then.
 */
#include "app/cli/common.h"
#include "app/cli/modes.h"

#include "app/import/import_texts.h"
#include "app/import/tables.h"
#include "app/project/projectfile.h"
#include "engine/boreholes.h"
#include "numtext/digits.h"

#include <iostream>
#include <optional>

namespace cli {
namespace {

constexpr const char* USAGE =
    "Usage: tervalo import PROJECT.json layers|samples|spt FILE.csv|FILE.xlsx --out NEW.json\n"
    "                      [--borehole NAME] [--encoding UTF-8|UTF-16LE|UTF-16BE|Windows-1256]\n"
    "Replaces the rows of one table of the project with the rows of a sheet and\n"
    "writes the result to NEW.json; in a project of several boreholes, the table\n"
    "of the borehole --borehole names (the other boreholes are written as they\n"
    "are). The sheet's first row names the columns: the\n"
    "window's column headings or the project file's field names (top, depth...).\n"
    "Persian and ASCII digits are read. Any cell that cannot be read is reported\n"
    "by its row and column, and then nothing is written (exit status 1).\n"
    "A CSV file is read in the encoding found from its bytes (UTF-8 with or\n"
    "without BOM, UTF-16 with BOM, else Windows-1256) unless --encoding names\n"
    "one. Text with characters that could not be read (U+FFFD) is written with\n"
    "a warning on standard error.\n";

} // namespace

int run_import(const std::vector<std::string>& args)
{
    std::vector<std::string> positional;
    std::string out;
    std::optional<import::Encoding> encoding;
    std::string borehole;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << USAGE;
            return RC_OK;
        }
        if (a == "--out") {
            // The increment inside the test moves on to the option's value, which the loop then
            // does not see as an argument of its own.
            if (++i >= args.size())
                return usage_error("import: --out needs a file name");
            out = args[i];
        } else if (a == "--borehole") {
            if (++i >= args.size() || args[i].empty())
                return usage_error("import: --borehole needs a name");
            borehole = args[i];
        } else if (a == "--encoding") {
            if (++i >= args.size())
                return usage_error("import: --encoding needs a name");
            // An unknown name is refused at once, before any file is opened; without the option,
            // encoding stays empty and the sheet is used as load_sheet read it.
            encoding = import::encoding_named(args[i]);
            if (!encoding)
                return usage_error("import: unknown encoding '" + args[i]
                                   + "' (UTF-8, UTF-16LE, UTF-16BE or Windows-1256)");
        } else if (a.starts_with("-") && a != "-") {
            return usage_error("import: unknown option '" + a + "'");
        } else {
            positional.push_back(a);
        }
    }
    // The three positional arguments are told apart by order alone, while options may stand
    // anywhere between them.
    if (positional.size() != 3)
        return usage_error("import: give PROJECT.json, the table (layers, samples or spt) and the sheet file");
    if (out.empty())
        return usage_error("import: --out NEW.json is needed");
    const std::optional<import::Table> table = import::table_named(positional[1]);
    if (!table)
        return usage_error("import: unknown table '" + positional[1] + "' (layers, samples or spt)");

    engine::ProjectDocument doc;
    try {
        doc = project::read_file(positional[0]);
    } catch (const std::exception& e) {
        print_failure("reading the project", e);
        return RC_FAILED;
    }
    // Where the rows go: the project's table, or one borehole's.
    const std::optional<std::size_t> hole = chosen_borehole(positional[0], doc, borehole);
    // chosen_borehole has already printed the reason, such as a missing name for a site of several
    // boreholes.
    if (!hole)
        return RC_FAILED;
    // Has to be a reference: the rows are assigned through target, but doc is what gets written,
    // so a copy would lose the change. The index is used only when the document has boreholes.
    engine::ProjectDocument& target = engine::has_boreholes(doc) ? doc["boreholes"][*hole] : doc;
    import::Sheet sheet;
    try {
        import::SheetFile file = import::load_sheet(arg_path(positional[2]));
        // Applied after loading, so the encoding the user names overrides the one the file was
        // first read in.
        if (encoding)
            import::reread(file, *encoding);
        sheet = std::move(file.rows);
    } catch (const std::exception& e) {
        std::cerr << "tervalo: " << positional[2] << ": " << e.what() << '\n';
        return RC_FAILED;
    }
    // Also guards the call to front() below, which needs at least one row.
    if (sheet.empty()) {
        std::cerr << import::texts::NO_ROWS << '\n';
        return RC_FAILED;
    }
    // The first row is taken as the headings, and at least one of them has to match a column of
    // the table for the import to go on.
    const import::Mapping mapping = import::guess_mapping(*table, sheet.front().cells);
    if (!import::any_mapped(mapping)) {
        std::cerr << import::texts::NO_HEADING << '\n';
        return RC_FAILED;
    }
    const import::Converted converted = import::convert(*table, sheet, mapping, true);
    // All cell errors are printed before giving up, so one run shows everything to correct in the
    // sheet.
    if (!converted.errors.empty()) {
        for (const std::string& e : converted.errors)
            std::cerr << e << '\n';
        return RC_FAILED;
    }
    // Only a warning: with a count of 0 nothing is printed, and with any other the import still
    // goes on to write the file.
    if (const std::size_t lost = import::replaced_in(converted.rows))
        std::cerr << import::texts::replaced_characters(numtext::fa_int(static_cast<long long>(lost))) << '\n';
    // The new rows take the place of the whole member; none of the table's earlier rows are kept
    // or merged.
    target[std::string(import::member(*table))] = converted.rows;
    try {
        // Writes the complete document, so the other tables and boreholes go into the new file
        // along with the replaced rows.
        project::write_file(arg_path(out), doc);
    } catch (const std::exception& e) {
        print_failure("writing " + out, e);
        return RC_FAILED;
    }
    return RC_OK;
}

} // namespace cli
