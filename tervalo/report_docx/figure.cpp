// R::figure: an inline DrawingML picture (ECMA-376 Part 1 §20.4.2.8
// wp:inline, §20.2.2.5 pic:pic) and its caption.

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "report_docx/base_parts.h"
#include "report_docx/body.h"
#include "report_docx/labels.h"
#include "report_docx/oxml.h"
#include "report_docx/package.h"
#include "report_docx/png.h"
#include "report_docx/r.h"
#include "report_docx/units.h"

namespace report_docx {

using oxml::child;
using oxml::set;

namespace {

std::string read_file(const std::filesystem::path& path)
{
    // The error_code overload returns false instead of throwing when the path cannot be examined,
    // so that case and a directory both end in the message below.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw std::runtime_error("picture file " + path.string() + " does not exist");
    // Binary mode keeps Windows from translating line endings, which would corrupt the PNG data.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the picture file " + path.string());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read the picture file " + path.string());
    return bytes;
}

// Appends without looking for an existing attribute, so call it once per name and node: a
// duplicate attribute is ill-formed XML.
void set_ll(pugi::xml_node n, const char* name, long long v) { n.append_attribute(name).set_value(v); }

// <w:drawing><wp:inline>…<pic:pic>…</pic:pic>…</wp:inline></w:drawing>
void add_drawing(pugi::xml_node run, long long cx, long long cy, int id, const std::string& name,
                 const std::string& rel_id)
{
    // The children of wp:inline are appended in the order the schema demands: extent,
    // effectExtent, docPr, cNvGraphicFramePr, graphic.
    pugi::xml_node inl = run.append_child("w:drawing").append_child("wp:inline");
    for (const char* d : {"distT", "distB", "distL", "distR"}) set(inl, d, 0L);
    // The size is written twice: here for the space kept in the line, and in a:ext below for the
    // picture shape. The two must agree.
    pugi::xml_node extent = inl.append_child("wp:extent");
    set_ll(extent, "cx", cx);
    set_ll(extent, "cy", cy);
    pugi::xml_node effect = inl.append_child("wp:effectExtent");
    for (const char* e : {"l", "t", "r", "b"}) set(effect, e, 0L);
    pugi::xml_node doc_pr = inl.append_child("wp:docPr");
    set(doc_pr, "id", static_cast<long>(id));
    set(doc_pr, "name", ("Picture " + std::to_string(id)).c_str());
    set(inl.append_child("wp:cNvGraphicFramePr").append_child("a:graphicFrameLocks"), "noChangeAspect", 1L);

    pugi::xml_node data = inl.append_child("a:graphic").append_child("a:graphicData");
    set(data, "uri", base::NS_PIC);
    pugi::xml_node pic = data.append_child("pic:pic");
    pugi::xml_node nv = pic.append_child("pic:nvPicPr");
    pugi::xml_node c_nv = nv.append_child("pic:cNvPr");
    set(c_nv, "id", 0L);
    set(c_nv, "name", name.c_str());
    nv.append_child("pic:cNvPicPr");
    pugi::xml_node fill = pic.append_child("pic:blipFill");
    set(fill.append_child("a:blip"), "r:embed", rel_id.c_str());
    // An empty a:fillRect stretches the image over the whole shape, so cx and cy alone decide its
    // proportions.
    fill.append_child("a:stretch").append_child("a:fillRect");
    pugi::xml_node sp = pic.append_child("pic:spPr");
    pugi::xml_node xfrm = sp.append_child("a:xfrm");
    pugi::xml_node off = xfrm.append_child("a:off");
    set(off, "x", 0L);
    set(off, "y", 0L);
    pugi::xml_node ext = xfrm.append_child("a:ext");
    set_ll(ext, "cx", cx);
    set_ll(ext, "cy", cy);
    pugi::xml_node geom = sp.append_child("a:prstGeom");
    set(geom, "prst", "rect");
    geom.append_child("a:avLst");
}

}  // namespace

void R::figure(const std::filesystem::path& path, double width_cm, std::string_view caption)
{
    // Written as a negation so that NaN is refused too, here before the file is read.
    if (!(width_cm > 0)) throw std::invalid_argument("figure width must be positive");
    PngBytes png{read_file(path)};
    // The size is discarded; the call only checks the data early, while the path is still known
    // and can go into the message. The other overload measures again.
    try {
        png_size(png.bytes);
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument("picture file " + path.string() + ": " + e.what());
    }
    figure(std::move(png), width_cm, caption);
}

void R::figure(Png png, double width_cm, std::string_view caption)
{
    if (!(width_cm > 0)) throw std::invalid_argument("figure width must be positive");
    Package::Media media;
    PngSize px{};
    if (auto* ready = std::get_if<PngBytes>(&png)) {
        px = png_size(ready->bytes);
        media.bytes = std::move(ready->bytes);
    } else {
        auto& pending = std::get<PendingPng>(png);
        // The picture's bytes are not waited for here; its pixel size must be known now because
        // the height is computed from it.
        if (pending.width <= 0 || pending.height <= 0 || !pending.png.valid())
            throw std::invalid_argument("a pending picture needs its size and its maker");
        px = {static_cast<std::uint32_t>(pending.width), static_cast<std::uint32_t>(pending.height)};
        media.pending = std::move(pending.png);
    }

    // The number is taken only after the checks above, so a refused picture leaves no gap in the
    // numbering and nothing in the document.
    ++fn;
    const long long cx = units::emu_from_cm(width_cm);
    // Keeps the proportions, rounding to the nearest unit: cx = 5760000 with 1600 by 900 pixels
    // gives cy = 3240000.
    const long long cy = static_cast<long long>(static_cast<double>(cx) * px.height / px.width + 0.5);
    // Counted before the push_back below, so the first picture is image1.png; by the add_drawing
    // call the count has grown, and its id is 1 as well.
    media.name = "image" + std::to_string(doc->media.size() + 1) + ".png";
    media.width = px.width;
    media.height = px.height;
    // Copied because media is moved away before add_drawing needs the name.
    const std::string media_name = media.name;
    doc->add_default_type("png", base::CT_PNG);
    const std::string rel_id = doc->add_relationship(base::REL_IMAGE, "media/" + media_name);
    doc->media.push_back(std::move(media));

    pugi::xml_node para = doc->append_block("w:p");
    pugi::xml_node ppr = child(para, "w:pPr");
    // Keeps the picture on the same page as its caption, the next paragraph.
    oxml::set_on_off(ppr, "w:keepNext", true);
    set_jc(ppr, "center");
    add_drawing(para.append_child("w:r"), cx, cy, static_cast<int>(doc->media.size()), media_name, rel_id);

    std::string t = labels::FIGURE;
    t += ' ';
    t += fa(fn);
    t += labels::CAPTION_DASH;
    t += caption;
    // List 2 is the list of figures. The entry is recorded only if contents() ran earlier.
    mark_contents(p(t, {.size = 10.5, .bold = true, .color = NAVY, .align = "center", .after = 10}), 2, 1, t);
}

}  // namespace report_docx
