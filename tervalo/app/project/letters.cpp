#include "app/project/letters.h"

namespace project {

std::string persian_letters(std::string_view text)
{
    // Each letter is two bytes in UTF-8 in both forms, and 0xD9 only ever
    // starts a character, so the bytes are replaced in place.
    std::string out(text);
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i] != '\xD9')
            continue;
        if (out[i + 1] == '\x8A') { // U+064A -> U+06CC
            out[i] = '\xDB';
            out[i + 1] = '\x8C';
        } else if (out[i + 1] == '\x83') { // U+0643 -> U+06A9
            out[i] = '\xDA';
            out[i + 1] = '\xA9';
        }
    }
    return out;
}

void persian_letters(engine::ProjectDocument& doc)
{
    if (doc.is_string()) {
        doc = persian_letters(doc.get_ref<const std::string&>());
    } else if (doc.is_structured()) {
        for (auto& child : doc)
            persian_letters(child);
    }
}

} // namespace project
