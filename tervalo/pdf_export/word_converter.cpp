/*
 * Runs the external docx2pdf.exe on one document and waits for it, for at most the given time. The
 * program is looked up on the PATH, given both paths as quoted absolute arguments, and started
 * without a window and with its standard streams on NUL. It starts suspended so that it can be put
 * into a job object before it runs any code of its own. A missing program, a failed start, a
 * timeout and a non-zero exit status each end in a std::runtime_error.
 */
#ifdef _WIN32

#include "pdf_export/word_converter.h"

#include "numtext/format.h"
#include "pdf_export/texts.h"
#include "pdf_export/win_util.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace pdf_export {

namespace {

/// Closes a Win32 handle on scope exit.
class Handle {
public:
    explicit Handle(HANDLE h = nullptr) : h_(h) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle()
    {
        // CreateFileW reports failure as INVALID_HANDLE_VALUE, CreateJobObjectW as null, so
        // neither value is a handle to close.
        if (h_ && h_ != INVALID_HANDLE_VALUE)
            CloseHandle(h_);
    }
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

/// docx2pdf.exe in the first PATH folder that holds it. Only an .exe is
/// taken: a .bat or .cmd would run through the command interpreter.
std::optional<std::wstring> find_converter()
{
    const std::wstring path = win::env(L"PATH").value_or(L"");
    const std::wstring file = L"docx2pdf.exe";
    size_t start = 0;
    while (start <= path.size()) {
        // Without another semicolon, find returns npos and min turns it into the size, so start
        // ends up past the end and the loop stops. For C:\a;;D:\b the entries run from 0 to 4, 5
        // to 5 (empty, skipped) and 6 to 10.
        const size_t end = std::min(path.find(L';', start), path.size());
        std::wstring folder = path.substr(start, end - start);
        start = end + 1;
        folder.erase(std::remove(folder.begin(), folder.end(), L'"'), folder.end());
        if (folder.empty())
            continue;
        if (folder.back() != L'\\' && folder.back() != L'/')
            folder += L'\\';
        if (win::is_file(folder + file))
            return folder + file;
    }
    return std::nullopt;
}

/// One argument quoted so that the C runtime's parser gives it back unchanged.
std::wstring quote(const std::wstring& arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return arg;
    std::wstring out = L"\"";
    for (auto it = arg.begin();; ++it) {
        size_t backslashes = 0;
        while (it != arg.end() && *it == L'\\') {
            ++it;
            ++backslashes;
        }
        if (it == arg.end()) {
            out.append(backslashes * 2, L'\\');
            break;
        }
        if (*it == L'"') {
            out.append(backslashes * 2 + 1, L'\\');
        } else {
            out.append(backslashes, L'\\');
        }
        out.push_back(*it);
    }
    out.push_back(L'"');
    return out;
}

[[noreturn]] void fail(const char* pattern, std::initializer_list<std::string> args)
{
    throw std::runtime_error(win::fill(pattern, args));
}

} // namespace

void _word_converter(const std::wstring& docx, const std::wstring& pdf, std::chrono::milliseconds timeout)
{
    const auto exe = find_converter();
    if (!exe)
        throw std::runtime_error(texts::CONVERTER_MISSING);
    const std::string name = win::utf8(*exe);

    // CreateProcessW may write to the command line, so it needs this modifiable string.
    std::wstring command = quote(*exe) + L" " + quote(win::absolute(docx)) + L" " + quote(win::absolute(pdf));

    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const Handle null_device(CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         &inheritable, OPEN_EXISTING, 0, nullptr));
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = null_device.get();
    startup.hStdOutput = null_device.get();
    startup.hStdError = null_device.get();

    // The job holds the converter and whatever it starts, so a stop ends them all.
    const Handle job(CreateJobObjectW(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    // Closing the job handle ends whatever is still in the job, also when this function is left by
    // an exception.
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job.get())
        SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof(limits));

    PROCESS_INFORMATION info{};
    if (!CreateProcessW(exe->c_str(), command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW | CREATE_SUSPENDED,
                        nullptr, nullptr, &startup, &info))
        fail(texts::NOT_STARTED, {name, win::error_text(static_cast<long>(GetLastError()))});
    const Handle process(info.hProcess);
    const Handle thread(info.hThread);
    if (job.get())
        AssignProcessToJobObject(job.get(), process.get());
    ResumeThread(thread.get());

    // INFINITE would mean waiting for ever, so the value is held below it; a negative timeout
    // becomes 0.
    const auto msecs = std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, INFINITE - 1);
    if (WaitForSingleObject(process.get(), static_cast<DWORD>(msecs)) == WAIT_TIMEOUT) {
        if (job.get())
            TerminateJobObject(job.get(), 1);
        // Without a job this is the call that ends the converter. Termination is asynchronous,
        // hence the further wait of at most 30 seconds.
        TerminateProcess(process.get(), 1);
        WaitForSingleObject(process.get(), 30000);
        fail(texts::TIMED_OUT, {name, numtext::general(static_cast<double>(timeout.count()) / 1000.0)});
    }
    DWORD status = 0;
    GetExitCodeProcess(process.get(), &status);
    if (status != 0)
        fail(texts::EXIT_STATUS, {name, std::to_string(status)});
}

} // namespace pdf_export

#endif
