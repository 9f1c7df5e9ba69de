/*
 * Turns a writer's document into values a test can compare: the package is saved, unzipped into
 * memory and its main part parsed, while actual and expected XML are brought to the same compact
 * text. Each saved path also joins a process-wide list, which is later handed to the external
 * validator in one run. So tests that save must run before the one that validates, and their
 * temporary folder must still exist then. Unreadable packages and malformed XML throw; validator
 * results come back through the return value, message and absent flag.
 */
#include "docx_testkit.h"

#include <memory>
#include <stdexcept>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <zip.h>

#include "shared_tools.h"

namespace docx_test {

namespace {

QStringList& saved_files()
{
    static QStringList files;
    return files;
}

// pugixml may deliver its output in several chunks, so each call appends.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

const char* const NAMESPACES =
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"";

}  // namespace

std::map<std::string, std::string> read_package(const QString& path)
{
    int err = 0;
    // zip_discard closes the archive without writing anything, and as the deleter it also runs
    // when an exception leaves the function.
    std::unique_ptr<zip_t, decltype(&zip_discard)> z(zip_open(path.toUtf8().constData(), ZIP_RDONLY, &err),
                                                      &zip_discard);
    if (!z) throw std::runtime_error("cannot open package " + path.toStdString());
    std::map<std::string, std::string> parts;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(z.get(), static_cast<zip_uint64_t>(i), 0, &st);
        std::string bytes(st.size, '\0');
        zip_file_t* f = zip_fopen_index(z.get(), static_cast<zip_uint64_t>(i), 0);
        if (!f || zip_fread(f, bytes.data(), st.size) != static_cast<zip_int64_t>(st.size))
            throw std::runtime_error("cannot read entry " + std::string(st.name));
        zip_fclose(f);
        parts[st.name] = std::move(bytes);
    }
    return parts;
}

// Whitespace that is the only content of an element is kept, so a run holding a single space still
// has its text.
pugi::xml_document Saved::part(const std::string& name) const
{
    pugi::xml_document d;
    const auto it = parts.find(name);
    if (it == parts.end() || !d.load_buffer(it->second.data(), it->second.size(), pugi::parse_default | pugi::parse_ws_pcdata_single))
        throw std::runtime_error("part " + name + " missing or not well-formed");
    return d;
}

Saved save_and_read(const report_docx::R& r, const QTemporaryDir& dir, const QString& name)
{
    // Shared by all callers, so unnamed documents become doc1.docx, doc2.docx and so on, even
    // across folders. A given name does not advance it.
    static int counter = 0;
    Saved s;
    s.path = dir.filePath(name.isEmpty() ? QStringLiteral("doc%1.docx").arg(++counter) : name);
    r.save(s.path.toStdString());
    saved_files() << s.path;
    s.parts = read_package(s.path);
    s.document = s.part("word/document.xml");
    // body is a handle into document, so it is taken after the assignment and is usable only while
    // that document lives.
    s.body = s.document.document_element().child("w:body");
    return s;
}

bool validate(const QStringList& files, QString& message, bool& absent)
{
    const QString tool = testkit::docx_validator();
    absent = !QFileInfo(tool).isExecutable();
    // True here means only that nothing failed, so callers must look at absent before trusting the
    // result.
    if (absent || files.isEmpty()) return true;
    QProcess proc;
    proc.start(tool, QStringList{QStringLiteral("-q")} + files);
    // Waits up to ten minutes, as one run covers all files; a tool that could not start ends here
    // too.
    if (!proc.waitForFinished(600000)) {
        message = QStringLiteral("docx-validate did not finish");
        return false;
    }
    message = QString::fromUtf8(proc.readAllStandardOutput() + proc.readAllStandardError());
    if (proc.exitCode() == 2) {
        absent = true;  // dependencies of the validator missing
        return true;
    }
    return proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0;
}

bool validate_saved(QString& message, bool& absent)
{
    QStringList existing;
    // Files whose temporary folder is already gone are skipped. If none are left, validate()
    // returns true without starting the tool.
    for (const QString& f : saved_files())
        if (QFileInfo::exists(f)) existing << f;
    return validate(existing, message, absent);
}

std::vector<pugi::xml_node> blocks(pugi::xml_node body)
{
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node c : body.children())
        if (std::string_view(c.name()) != "w:sectPr") out.push_back(c);
    return out;
}

std::string xml_of(pugi::xml_node node)
{
    StringWriter w;
    node.print(w, "", pugi::format_raw, pugi::encoding_utf8);
    return w.out;
}

std::string canonical(const std::string& xml)
{
    // The expected XML is written without namespace declarations; wrap it in
    // a root that declares them and serialize its single child.
    const std::string wrapped = std::string("<root") + NAMESPACES + ">" + xml + "</root>";
    pugi::xml_document d;
    if (!d.load_string(wrapped.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single))
        throw std::runtime_error("expected XML is not well-formed: " + xml);
    // Only the first child is serialized, so xml should hold one element. The declarations stay on
    // the root and do not show in the result.
    return xml_of(d.document_element().first_child());
}

std::string text_of(pugi::xml_node node)
{
    std::string out;
    // Joined without separators: paragraphs "a" and "b" give "ab".
    for (pugi::xpath_node t : node.select_nodes(".//w:t")) out += t.node().text().get();
    return out;
}

}  // namespace docx_test
