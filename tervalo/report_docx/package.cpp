#include "report_docx/package.h"

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <string_view>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <system_error>

#include <zip.h>

#include "report_docx/base_parts.h"

namespace report_docx {

namespace fs = std::filesystem;

namespace {

void parse(pugi::xml_document& doc, const char* xml, const char* part)
{
    const pugi::xml_parse_result res = doc.load_string(xml);
    if (!res) throw std::logic_error(std::string("base document part ") + part + " is not well-formed: " + res.description());
}

// A serialized part as a list of blocks: a large document is never copied
// into one growing buffer, and libzip reads the blocks as fragments.
struct ChunkWriter : pugi::xml_writer {
    static constexpr size_t BLOCK = 1 << 20;
    std::vector<std::string> blocks;
    void write(const void* data, size_t size) override
    {
        const char* p = static_cast<const char*>(data);
        while (size > 0) {
            if (blocks.empty() || blocks.back().size() == BLOCK) {
                blocks.emplace_back();
                blocks.back().reserve(BLOCK);
            }
            std::string& b = blocks.back();
            const size_t n = std::min(size, BLOCK - b.size());
            b.append(p, n);
            p += n;
            size -= n;
        }
    }
};

std::vector<std::string> serialize(const pugi::xml_document& doc)
{
    ChunkWriter w;
    static constexpr std::string_view DECLARATION = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    w.write(DECLARATION.data(), DECLARATION.size());
    doc.save(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(w.blocks);
}

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};

std::string zip_message(zip_t* z) { return zip_strerror(z); }

// The system error behind libzip's last error, 0 when there is none.
int zip_errno(zip_t* z)
{
    zip_error_t* ze = zip_get_error(z);
    return zip_error_system_type(ze) == ZIP_ET_SYS ? zip_error_code_system(ze) : 0;
}

std::string utf8(const fs::path& p)
{
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

// Why the package could not be written, for the user: a Persian cause for
// the usual faults, followed by the system's own description.
std::string reason(int sys_err, const std::string& detail)
{
    const char* cause = "نوشتن فایل ممکن نشد";
    switch (sys_err) {
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        cause = "فضای خالی دیسک برای نوشتن فایل کافی نیست";
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        cause = "اجازهٔ نوشتن در این پوشه نیست یا فایل در اختیار برنامهٔ دیگری است";
        break;
    case ENOENT:
    case ENOTDIR:
        cause = "پوشهٔ مقصد وجود ندارد";
        break;
    default:
        break;
    }
    return std::string(cause) + " (" + detail + ").";
}

// A name for the new file beside the target that no other writer uses.
fs::path temporary_beside(const fs::path& target)
{
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    return dir / ("." + target.filename().string() + "." + std::to_string(stamp) + "." +
                  std::to_string(counter.fetch_add(1)) + ".tmp");
}

}  // namespace

Package::Package()
{
    parse(content_types, base::CONTENT_TYPES, "[Content_Types].xml");
    parse(package_rels, base::PACKAGE_RELS, "_rels/.rels");
    parse(document, base::DOCUMENT, "word/document.xml");
    parse(document_rels, base::DOCUMENT_RELS, "word/_rels/document.xml.rels");
    parse(styles, base::STYLES, "word/styles.xml");
    parse(numbering, base::NUMBERING, "word/numbering.xml");
    parse(settings, base::SETTINGS, "word/settings.xml");
    parse(font_table, base::FONT_TABLE, "word/fontTable.xml");
    parse(header, base::HEADER, "word/header1.xml");
    parse(footer, base::FOOTER, "word/footer1.xml");
    body = document.document_element().child("w:body");
    sect_pr = body.child("w:sectPr");
}

pugi::xml_node Package::append_block(const char* name) { return body.insert_child_before(name, sect_pr); }

std::string Package::add_relationship(const char* type, const std::string& target)
{
    const std::string id = "rId" + std::to_string(next_rel_++);
    pugi::xml_node rel = document_rels.document_element().append_child("Relationship");
    rel.append_attribute("Id").set_value(id.c_str());
    rel.append_attribute("Type").set_value(type);
    rel.append_attribute("Target").set_value(target.c_str());
    return id;
}

void Package::add_default_type(const char* extension, const char* type)
{
    pugi::xml_node types = content_types.document_element();
    if (types.find_child_by_attribute("Default", "Extension", extension)) return;
    pugi::xml_node d = types.prepend_child("Default");
    d.append_attribute("Extension").set_value(extension);
    d.append_attribute("ContentType").set_value(type);
}

void Package::add_override_type(const std::string& part_name, const char* type)
{
    pugi::xml_node types = content_types.document_element();
    if (types.find_child_by_attribute("Override", "PartName", part_name.c_str())) return;
    pugi::xml_node o = types.append_child("Override");
    o.append_attribute("PartName").set_value(part_name.c_str());
    o.append_attribute("ContentType").set_value(type);
}

void Package::write(const fs::path& path) const
{
    // Every part is serialized first: the buffers must outlive zip_close.
    std::vector<std::pair<std::string, std::vector<std::string>>> parts;
    parts.emplace_back("[Content_Types].xml", serialize(content_types));
    parts.emplace_back("_rels/.rels", serialize(package_rels));
    parts.emplace_back("word/document.xml", serialize(document));
    parts.emplace_back("word/_rels/document.xml.rels", serialize(document_rels));
    parts.emplace_back("word/styles.xml", serialize(styles));
    parts.emplace_back("word/numbering.xml", serialize(numbering));
    parts.emplace_back("word/settings.xml", serialize(settings));
    parts.emplace_back("word/fontTable.xml", serialize(font_table));
    if (has_header_footer) {
        parts.emplace_back("word/header1.xml", serialize(header));
        parts.emplace_back("word/footer1.xml", serialize(footer));
    }

    const std::string where = "فایل گزارش «" + utf8(path) + "» ذخیره نشد: ";
    std::error_code ec;
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::is_directory(dir, ec)) throw std::runtime_error(where + "پوشهٔ «" + utf8(dir) + "» وجود ندارد.");
    if (fs::is_directory(path, ec)) throw std::runtime_error(where + "پوشه‌ای به همین نام در آن‌جا هست.");

    const fs::path tmp = temporary_beside(path);
    int err = 0;
    errno = 0;
    std::unique_ptr<zip_t, ZipCloser> z(zip_open(tmp.string().c_str(), ZIP_CREATE | ZIP_EXCL, &err));
    if (!z) {
        const int sys_err = errno;
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        const std::string msg = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        throw std::runtime_error(where + reason(sys_err, msg));
    }
    // libzip copies the fragment list but not the bytes: they stay owned by
    // parts and media until zip_close.
    auto fragment = [](const std::string& b) {
        return zip_buffer_fragment_t{reinterpret_cast<zip_uint8_t*>(const_cast<char*>(b.data())), b.size()};
    };
    auto add = [&](const std::string& name, std::vector<zip_buffer_fragment_t> fragments, bool compress) {
        zip_source_t* src = zip_source_buffer_fragment(z.get(), fragments.data(), fragments.size(), 0);
        if (!src) throw std::runtime_error(where + reason(zip_errno(z.get()), zip_message(z.get())));
        const zip_int64_t idx = zip_file_add(z.get(), name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (idx < 0) {
            zip_source_free(src);
            throw std::runtime_error(where + reason(zip_errno(z.get()), zip_message(z.get())));
        }
        // Fast deflate keeps large reports quick; PNG data is already compressed.
        if (zip_set_file_compression(z.get(), static_cast<zip_uint64_t>(idx), compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                     compress ? 1 : 0) < 0)
            throw std::runtime_error(where + reason(zip_errno(z.get()), zip_message(z.get())));
    };
    for (const auto& [name, blocks] : parts) {
        std::vector<zip_buffer_fragment_t> fragments;
        for (const std::string& b : blocks) fragments.push_back(fragment(b));
        add(name, std::move(fragments), true);
    }
    for (const Media& m : media) add("word/media/" + m.name, {fragment(m.bytes)}, false);

    if (zip_close(z.get()) < 0) {
        const std::string msg = reason(zip_errno(z.get()), zip_message(z.get()));
        z.reset();  // discards; libzip leaves no partial file behind
        fs::remove(tmp, ec);
        throw std::runtime_error(where + msg);
    }
    z.release();  // closed

    fs::rename(tmp, path, ec);
    if (ec) {
        std::error_code ignore;
        fs::remove(tmp, ignore);
        throw std::runtime_error(where + reason(ec.value(), ec.message()));
    }
}

}  // namespace report_docx
