/*
 * Serialises a document by recursion, with every call appending to one shared string. Containers
 * put each child on a line of its own, one level deeper, and leaves are written in place. The walk
 * starts at level 0, so the root's closing bracket is the last character.
 */
#include "app/project/jsonwriter.h"

#include "numtext/format.h"

#include <string>

namespace project {
namespace {

void _newline(std::string& out, int level)
{
    out += '\n';
    out.append(static_cast<std::size_t>(level), ' ');
}

// The recursion goes as deep as the document nests; from_text refuses files nested beyond 64
// levels before they become a document.
void _write(std::string& out, const engine::ProjectDocument& v, int level)
{
    using Value = engine::ProjectDocument::value_t;
    switch (v.type()) {
    case Value::object: {
        if (v.empty()) {
            out += "{}";
            return;
        }
        out += '{';
        bool first = true;
        for (const auto& [key, member] : v.items()) {
            if (!first)
                out += ',';
            first = false;
            _newline(out, level + 1);
            // Wrapping the key in a document lets dump() quote and escape it by the same rules as
            // a string value.
            out += engine::ProjectDocument(key).dump();
            out += ": ";
            _write(out, member, level + 1);
        }
        _newline(out, level);
        out += '}';
        return;
    }
    case Value::array: {
        if (v.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        bool first = true;
        for (const auto& element : v) {
            if (!first)
                out += ',';
            first = false;
            _newline(out, level + 1);
            _write(out, element, level + 1);
        }
        _newline(out, level);
        out += ']';
        return;
    }
    // Doubles bypass dump() because the file's number form is set by numtext, not by the JSON
    // library.
    case Value::number_float:
        out += numtext::file_form(v.get<double>());
        return;
    default:
        // Strings (escaped, UTF-8 kept), integers, booleans and null: the
        // library's compact form is already the file form.
        out += v.dump();
        return;
    }
}

} // namespace

std::string write_json(const engine::ProjectDocument& value)
{
    std::string out;
    _write(out, value, 0);
    return out;
}

} // namespace project
