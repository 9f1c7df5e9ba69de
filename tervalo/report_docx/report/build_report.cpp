#include "report_docx/report/build_report.h"

#include <QDir>
#include <QTemporaryDir>

#include <stdexcept>

#include "charts/fig_fs.h"
#include "charts/fig_gradation.h"
#include "engine/input.h"
#include "report_docx/r.h"
#include "report_docx/report/chapters.h"
#include "report_docx/report/vocabulary.h"

namespace report_docx {

engine::AnalysisResult build_report(const engine::ProjectDocument& project, const std::filesystem::path& out_docx,
                                    const Progress& progress)
{
    const auto prog = [&progress](int percent, std::string_view message) {
        if (progress)
            progress(percent, std::string(message));
    };

    prog(5, txt::PROG_ANALYSIS);
    engine::AnalysisResult res = engine::analyze(project);
    if (res.site.mags.empty())
        throw std::runtime_error(std::string(txt::ERR_NO_MAGNITUDE));
    const engine::ProjectDocument& info = engine::member(project, "info");

    // Both images live only until the document is saved.
    QTemporaryDir tmp(QDir::tempPath() + QStringLiteral("/tervalo_XXXXXX"));
    if (!tmp.isValid())
        throw std::runtime_error(std::string(txt::ERR_TEMP_FOLDER) + tmp.errorString().toStdString());
    const std::filesystem::path dir(tmp.path().toStdU16String());
    const std::filesystem::path grad_png = dir / "grad.png";
    const std::filesystem::path fs_png = dir / "fs.png";

    prog(15, txt::PROG_FIGURES);
    charts::fig_gradation(res, grad_png);
    charts::fig_fs(res, fs_png);

    prog(30, txt::PROG_WRITING);
    R r;
    r.header_footer(header_text(info));
    write_cover(r, info);
    write_chapter1(r, res);
    write_chapter2(r, res);

    prog(45, txt::PROG_ST2800);
    write_chapter3(r, res, grad_png);

    prog(55, txt::PROG_M7);
    write_chapter4(r, res);

    prog(65, txt::PROG_TRIGGERING);
    write_chapter5_method(r, res);

    prog(75, txt::PROG_RESULTS);
    write_chapter5_results(r, res, fs_png);

    prog(85, txt::PROG_SUMMARY);
    write_chapter6(r, res);
    write_chapter7(r, res);

    prog(95, txt::PROG_SAVE);
    r.save(out_docx);
    return res;
}

}  // namespace report_docx
