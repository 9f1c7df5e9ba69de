#include "report_docx/package.h"
#include "report_docx/png.h"

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <cstring>
#include <string_view>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <ctime>
#include <exception>
#include <variant>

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

// The name of the placeholder of a spooled block; its value is the block's
// number. A processing instruction is never produced by the report's texts
// (they are escaped), so "<?" + SPOOL_PI cannot occur by chance.
constexpr const char* SPOOL_PI = "tervalo-spool";

// Appends to the scratch file; fails loudly, as a full disk would.
struct SpoolWriter : pugi::xml_writer {
    std::FILE* file;
    long long written = 0;
    bool failed = false;
    explicit SpoolWriter(std::FILE* f) : file(f) {}
    void write(const void* data, size_t size) override
    {
        if (failed) return;
        if (std::fwrite(data, 1, size, file) != size) failed = true;
        written += static_cast<long long>(size);
    }
};

const char* const SPOOL_FAILED = "نوشتن جدول بزرگ در فایل موقت ممکن نشد.";

// A scratch file that the system removes when it is closed.
std::FILE* open_scratch()
{
#ifdef _WIN32
    // tmpfile() of the Windows C library writes to the drive's root, which is
    // often not writable: a file in the temporary folder, deleted on close.
    static std::atomic<unsigned> counter{0};
    const fs::path p = fs::temp_directory_path() /
                       ("tervalo_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                        "_" + std::to_string(counter.fetch_add(1)) + ".tmp");
    return _wfopen(p.c_str(), L"w+bTD");
#else
    return std::tmpfile();
#endif
}

// The answers of a readable libzip source whose part can open(), read()
// and tell its size(); each reports a failure in the part's error.
template <class Part>
zip_int64_t source_callback(void* self, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    auto* part = static_cast<Part*>(self);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        return part->open() ? 0 : -1;
    case ZIP_SOURCE_READ:
        return part->read(static_cast<char*>(data), len);
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_STAT: {
        zip_uint64_t size = 0;
        if (!part->size(size)) return -1;
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = size;
        st->mtime = std::time(nullptr);
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&part->error, data, len);
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_READABLE;
    default:
        zip_error_set(&part->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// word/document.xml when blocks of it are in the scratch file: pieces of
// serialized text and ranges of the file, read in turn by libzip.
struct SpooledPart {
    using Piece = std::variant<std::string_view, std::pair<long long, long long>>;
    std::string text;  // the serialized tree, placeholders included
    std::vector<Piece> pieces;
    std::FILE* file = nullptr;
    zip_uint64_t total = 0;
    size_t at = 0;           // current piece
    long long offset = 0;    // within it
    zip_error_t error{};

    SpooledPart() { zip_error_init(&error); }
    ~SpooledPart() { zip_error_fini(&error); }
    SpooledPart(const SpooledPart&) = delete;
    SpooledPart& operator=(const SpooledPart&) = delete;

    bool open()
    {
        at = 0;
        offset = 0;
        return true;
    }

    bool size(zip_uint64_t& bytes)
    {
        bytes = total;
        return true;
    }

    zip_int64_t read(char* out, zip_uint64_t len)
    {
        zip_uint64_t done = 0;
        while (done < len && at < pieces.size()) {
            if (const auto* sv = std::get_if<std::string_view>(&pieces[at])) {
                const size_t n = std::min<size_t>(len - done, sv->size() - static_cast<size_t>(offset));
                std::memcpy(out + done, sv->data() + offset, n);
                done += n;
                offset += static_cast<long long>(n);
                if (offset == static_cast<long long>(sv->size())) ++at, offset = 0;
            } else {
                const auto [start, length] = std::get<std::pair<long long, long long>>(pieces[at]);
                const size_t n = static_cast<size_t>(std::min<long long>(static_cast<long long>(len - done), length - offset));
                if (std::fseek(file, static_cast<long>(start + offset), SEEK_SET) != 0 ||
                    std::fread(out + done, 1, n, file) != n) {
                    zip_error_set(&error, ZIP_ER_READ, errno);
                    return -1;
                }
                done += n;
                offset += static_cast<long long>(n);
                if (offset == length) ++at, offset = 0;
            }
        }
        return static_cast<zip_int64_t>(done);
    }
};

// A picture made on another thread, waited for when libzip first asks for
// it; its size is checked against the one it was placed with.
struct PendingPicture {
    const Package::Media& media;
    const std::string* bytes = nullptr;
    zip_uint64_t at = 0;
    std::exception_ptr failure;  // the maker's exception, or the size mismatch
    zip_error_t error{};

    explicit PendingPicture(const Package::Media& m) : media(m) { zip_error_init(&error); }
    ~PendingPicture() { zip_error_fini(&error); }
    PendingPicture(const PendingPicture&) = delete;
    PendingPicture& operator=(const PendingPicture&) = delete;

    bool resolve()
    {
        if (bytes) return true;
        try {
            const std::string& made = media.pending.get().bytes;
            const PngSize px = png_size(made);
            if (px.width != media.width || px.height != media.height)
                throw std::logic_error("picture " + media.name + " is not of the size it was placed with");
            bytes = &made;
            return true;
        } catch (...) {
            failure = std::current_exception();
            zip_error_set(&error, ZIP_ER_READ, 0);
            return false;
        }
    }

    bool open()
    {
        at = 0;
        return resolve();
    }

    zip_int64_t read(char* out, zip_uint64_t len)
    {
        if (!resolve()) return -1;
        const zip_uint64_t n = std::min<zip_uint64_t>(len, bytes->size() - at);
        std::memcpy(out, bytes->data() + at, n);
        at += n;
        return static_cast<zip_int64_t>(n);
    }

    bool size(zip_uint64_t& count)
    {
        if (!resolve()) return false;
        count = bytes->size();
        return true;
    }
};

}  // namespace

Package::~Package()
{
    if (spool_ && spool_->file) std::fclose(spool_->file);
}

void Package::append_spooled(const std::function<void(pugi::xml_writer&)>& write) { _spool(write, sect_pr); }

void Package::spool_finished(std::size_t keep)
{
    std::vector<pugi::xml_node> blocks;
    for (pugi::xml_node n = body.first_child(); n && n != sect_pr; n = n.next_sibling())
        blocks.push_back(n);
    if (blocks.size() <= keep)
        return;
    blocks.resize(blocks.size() - keep);
    const auto stays = [this](pugi::xml_node n) {
        if (n.type() != pugi::node_element)
            return true;  // a placeholder of text already written out
        for (int list = 0; list < 3; ++list)
            if (n == contents_title[list] || n == contents_anchor[list])
                return true;
        return false;
    };
    // Each run of blocks between those that stay becomes one block of text.
    for (std::size_t i = 0; i < blocks.size();) {
        if (stays(blocks[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < blocks.size() && !stays(blocks[end]))
            ++end;
        const pugi::xml_node after = blocks[end - 1].next_sibling();
        _spool(
            [&](pugi::xml_writer& out) {
                for (std::size_t k = i; k < end; ++k)
                    blocks[k].print(out, "", pugi::format_raw, pugi::encoding_utf8);
            },
            after);
        for (std::size_t k = i; k < end; ++k)
            body.remove_child(blocks[k]);
        i = end;
    }
}

void Package::_spool(const std::function<void(pugi::xml_writer&)>& write, pugi::xml_node before)
{
    if (!spool_) {
        auto spool = std::make_unique<Spool>();
        spool->file = open_scratch();
        if (!spool->file) throw std::runtime_error(SPOOL_FAILED);
        spool_ = std::move(spool);
    }
    Spool& sp = *spool_;
    if (std::fseek(sp.file, static_cast<long>(sp.size), SEEK_SET) != 0) throw std::runtime_error(SPOOL_FAILED);
    SpoolWriter out(sp.file);
    write(out);  // on an exception the text written stays unused and is overwritten
    if (out.failed || std::fflush(sp.file) != 0) throw std::runtime_error(SPOOL_FAILED);
    const size_t number = sp.blocks.size();
    sp.blocks.emplace_back(sp.size, out.written);
    sp.size += out.written;
    pugi::xml_node pi = body.insert_child_before(pugi::node_pi, before);
    pi.set_name(SPOOL_PI);
    pi.set_value(std::to_string(number).c_str());
}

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
    parse(core, base::CORE, "docProps/core.xml");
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
    const bool spooled = spool_ && !spool_->blocks.empty();
    parts.emplace_back("word/document.xml", spooled ? std::vector<std::string>{} : serialize(document));
    parts.emplace_back("word/_rels/document.xml.rels", serialize(document_rels));
    parts.emplace_back("word/styles.xml", serialize(styles));
    parts.emplace_back("word/numbering.xml", serialize(numbering));
    parts.emplace_back("word/settings.xml", serialize(settings));
    parts.emplace_back("word/fontTable.xml", serialize(font_table));
    if (has_header_footer) {
        parts.emplace_back("word/header1.xml", serialize(header));
        parts.emplace_back("word/footer1.xml", serialize(footer));
    }
    if (has_core)
        parts.emplace_back("docProps/core.xml", serialize(core));

    const std::string where = "فایل گزارش «" + utf8(path) + "» ذخیره نشد: ";
    std::error_code ec;
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::is_directory(dir, ec)) throw std::runtime_error(where + "پوشهٔ «" + utf8(dir) + "» وجود ندارد.");
    if (fs::is_directory(path, ec)) throw std::runtime_error(where + "پوشه‌ای به همین نام در آن‌جا هست.");

    const fs::path tmp = temporary_beside(path);
    int err = 0;
    errno = 0;
    std::unique_ptr<zip_t, ZipCloser> z(zip_open(reinterpret_cast<const char*>(tmp.u8string().c_str()), ZIP_CREATE | ZIP_EXCL, &err));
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
    // An entry read from src (a new source, freed here when it cannot be added).
    auto add_source = [&](const std::string& name, zip_source_t* src, bool compress) {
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
    auto add = [&](const std::string& name, std::vector<zip_buffer_fragment_t> fragments, bool compress) {
        add_source(name, zip_source_buffer_fragment(z.get(), fragments.data(), fragments.size(), 0), compress);
    };
    // word/document.xml with its spooled blocks put in place of their
    // placeholders; it must outlive zip_close too.
    SpooledPart spooled_part;
    if (spooled) {
        for (std::string& b : serialize(document)) {
            spooled_part.text += b;
            std::string().swap(b);
        }
        const std::string& t = spooled_part.text;
        const std::string open = std::string("<?") + SPOOL_PI + " ";
        size_t from = 0;
        for (size_t at = t.find(open); at != std::string::npos; at = t.find(open, from)) {
            const size_t end = t.find("?>", at);
            const size_t number = std::stoul(t.substr(at + open.size(), end - at - open.size()));
            spooled_part.pieces.emplace_back(std::string_view(t).substr(from, at - from));
            spooled_part.pieces.emplace_back(spool_->blocks.at(number));
            from = end + 2;
        }
        spooled_part.pieces.emplace_back(std::string_view(t).substr(from));
        for (const SpooledPart::Piece& piece : spooled_part.pieces) {
            if (const auto* sv = std::get_if<std::string_view>(&piece)) spooled_part.total += sv->size();
            else spooled_part.total += static_cast<zip_uint64_t>(std::get<std::pair<long long, long long>>(piece).second);
        }
        spooled_part.file = spool_->file;
    }
    for (const auto& [name, blocks] : parts) {
        if (name == "word/document.xml" && spooled) {
            add_source(name, zip_source_function(z.get(), &source_callback<SpooledPart>, &spooled_part), true);
            continue;
        }
        std::vector<zip_buffer_fragment_t> fragments;
        for (const std::string& b : blocks) fragments.push_back(fragment(b));
        add(name, std::move(fragments), true);
    }
    // Pictures still being made come last, read when libzip reaches them:
    // the other parts are compressed meanwhile.
    std::vector<std::unique_ptr<PendingPicture>> pending;
    for (const Media& m : media) {
        const std::string name = "word/media/" + m.name;
        if (!m.pending.valid()) {
            add(name, {fragment(m.bytes)}, false);
            continue;
        }
        pending.push_back(std::make_unique<PendingPicture>(m));
        add_source(name, zip_source_function(z.get(), &source_callback<PendingPicture>, pending.back().get()), false);
    }

    if (zip_close(z.get()) < 0) {
        const std::string msg = reason(zip_errno(z.get()), zip_message(z.get()));
        z.reset();  // discards; libzip leaves no partial file behind
        fs::remove(tmp, ec);
        // A picture that was never made fails the save with its maker's reason.
        for (const auto& picture : pending)
            if (picture->failure) std::rethrow_exception(picture->failure);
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
