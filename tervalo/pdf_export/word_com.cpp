/*
 * Drives Word through late-bound automation: members are looked up by name at run time and then
 * called with Invoke. _word_com brackets the work with COM initialisation, while run_word creates
 * Word, opens the document, saves it and cleans up. Dispatch and Variant own references and
 * values, so these are released when an exception leaves a step. run_word returns its first
 * failure as text, which lets _word_com uninitialise COM before throwing. The COM objects must be
 * gone by then, and they are, being local to run_word.
 */
#ifdef _WIN32

#include "pdf_export/word_com.h"

#include "pdf_export/texts.h"
#include "pdf_export/win_util.h"

#include <objbase.h>
#include <oleauto.h>
#include <windows.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace pdf_export {

namespace {

// The type long matters: it selects Variant(long), while an int would be ambiguous between the
// bool and long constructors.
constexpr long WD_FORMAT_PDF = 17;
constexpr long WD_ALERTS_NONE = 0;

/// Owning reference to an automation object.
class Dispatch {
public:
    Dispatch() = default;
    // Takes over a reference the caller already holds, without AddRef; the destructor gives it
    // back.
    explicit Dispatch(IDispatch* p) : p_(p) {}
    Dispatch(Dispatch&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    Dispatch& operator=(Dispatch&& other) noexcept
    {
        // Without this test a self-move would release the object and lose the pointer.
        if (this != &other) {
            reset();
            p_ = std::exchange(other.p_, nullptr);
        }
        return *this;
    }
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;
    ~Dispatch() { reset(); }

    void reset()
    {
        if (p_)
            p_->Release();
        p_ = nullptr;
    }
    IDispatch* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    IDispatch* p_ = nullptr;
};

/// Owning VARIANT.
class Variant {
public:
    Variant() { VariantInit(&v_); }
    // Automation's true is VARIANT_TRUE, which is -1, not 1.
    explicit Variant(bool value) : Variant() { v_.vt = VT_BOOL; v_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE; }
    explicit Variant(long value) : Variant() { v_.vt = VT_I4; v_.lVal = value; }
    explicit Variant(const std::wstring& value) : Variant()
    {
        v_.vt = VT_BSTR;
        // The BSTR belongs to the VARIANT from here on; VariantClear in the destructor frees it.
        v_.bstrVal = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
    }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { VariantClear(&v_); }

    VARIANT* get() { return &v_; }

private:
    VARIANT v_;
};

[[noreturn]] void raise(const std::string& what, long code)
{
    throw std::runtime_error(win::fill(texts::COM_FAILED, {what, win::error_text(code)}));
}

/// Description of a failed Invoke, taken from Word's exception when it gave one.
std::string invoke_error(HRESULT hr, EXCEPINFO& info)
{
    // A server may postpone filling in the texts until this callback is called, so it has to run
    // before bstrDescription is read.
    if (hr == DISP_E_EXCEPTION && info.pfnDeferredFillIn)
        info.pfnDeferredFillIn(&info);
    std::string text;
    if (hr == DISP_E_EXCEPTION && info.bstrDescription)
        text = win::utf8(std::wstring(info.bstrDescription, SysStringLen(info.bstrDescription)));
    // The caller of Invoke owns these strings; SysFreeString accepts null, so unset ones need no
    // test.
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrHelpFile);
    if (text.empty())
        text = win::error_text(hr);
    return text;
}

using NamedArg = std::pair<const wchar_t*, Variant*>;

/// Gets a property or calls a method of object with named arguments; label
/// names the call in errors.
void invoke(const Dispatch& object, const char* label, const wchar_t* member, WORD flags,
            const std::vector<NamedArg>& args, VARIANT* result)
{
    std::vector<LPOLESTR> names{const_cast<LPOLESTR>(member)};
    for (const auto& arg : args)
        names.push_back(const_cast<LPOLESTR>(arg.first));
    std::vector<DISPID> ids(names.size());
    // The member and its argument names are resolved in one call, so ids[0] is the member and
    // ids[i + 1] belongs to args[i]. For Documents.Open that puts Open, FileName and ReadOnly at
    // 0, 1 and 2.
    HRESULT hr = object.get()->GetIDsOfNames(IID_NULL, names.data(), static_cast<UINT>(names.size()),
                                             LOCALE_USER_DEFAULT, ids.data());
    if (FAILED(hr))
        raise(label, hr);

    std::vector<VARIANT> values;
    std::vector<DISPID> named;
    // Positional arguments would have to go in reverse; since every argument here is named, values
    // and ids only need the same order.
    for (size_t i = 0; i < args.size(); ++i) {
        values.push_back(*args[i].second->get()); // shallow: the Variant keeps ownership
        named.push_back(ids[i + 1]);
    }
    DISPPARAMS params{};
    params.cArgs = static_cast<UINT>(values.size());
    params.rgvarg = values.empty() ? nullptr : values.data();
    params.cNamedArgs = static_cast<UINT>(named.size());
    params.rgdispidNamedArgs = named.empty() ? nullptr : named.data();
    EXCEPINFO info{};
    hr = object.get()->Invoke(ids[0], IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, &info, nullptr);
    if (FAILED(hr))
        throw std::runtime_error(win::fill(texts::COM_FAILED, {label, invoke_error(hr, info)}));
}

void put(const Dispatch& object, const char* label, const wchar_t* property, Variant& value)
{
    // A property put passes its value as one argument named DISPID_PROPERTYPUT.
    std::vector<LPOLESTR> names{const_cast<LPOLESTR>(property)};
    DISPID id = 0;
    HRESULT hr = object.get()->GetIDsOfNames(IID_NULL, names.data(), 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr))
        raise(label, hr);
    DISPID put_id = DISPID_PROPERTYPUT;
    DISPPARAMS params{value.get(), &put_id, 1, 1};
    EXCEPINFO info{};
    hr = object.get()->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr,
                              &info, nullptr);
    if (FAILED(hr))
        throw std::runtime_error(win::fill(texts::COM_FAILED, {label, invoke_error(hr, info)}));
}

/// An object returned by a property get or a method call.
Dispatch object_result(const char* label, Variant& result)
{
    VARIANT* v = result.get();
    if (v->vt != VT_DISPATCH || !v->pdispVal)
        throw std::runtime_error(win::fill(texts::COM_FAILED, {label, texts::NO_OBJECT}));
    // The VARIANT releases its own reference when it is destroyed, so the returned Dispatch needs
    // one more.
    v->pdispVal->AddRef();
    return Dispatch(v->pdispVal);
}

Dispatch create_word()
{
    CLSID clsid{};
    HRESULT hr = CLSIDFromProgID(L"Word.Application", &clsid);
    if (FAILED(hr))
        raise("CLSIDFromProgID(Word.Application)", hr);
    IDispatch* word = nullptr;
    // A local server instance of its own: the user's running Word is left alone.
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, reinterpret_cast<void**>(&word));
    if (FAILED(hr))
        raise("CoCreateInstance(Word.Application)", hr);
    return Dispatch(word);
}

/// Steps 2 to 7 with their clean-up; returns the first failure, or "".
std::string run_word(const std::wstring& docx, const std::wstring& pdf)
{
    std::string error;
    // Declared outside the try so that the clean-up sees how far the steps came: if Open fails,
    // doc is still null and only Quit runs.
    Dispatch word;
    Dispatch doc;
    try {
        word = create_word();
        Variant hidden(false);
        put(word, "Application.Visible", L"Visible", hidden);
        Variant no_alerts(WD_ALERTS_NONE);
        put(word, "Application.DisplayAlerts", L"DisplayAlerts", no_alerts);

        Variant documents_result;
        invoke(word, "Application.Documents", L"Documents", DISPATCH_PROPERTYGET, {}, documents_result.get());
        const Dispatch documents = object_result("Application.Documents", documents_result);

        // Word runs in another process with a current folder of its own, so a relative path could
        // point elsewhere there.
        Variant file(win::absolute(docx));
        Variant read_only(true);
        Variant opened;
        invoke(documents, "Documents.Open", L"Open", DISPATCH_METHOD,
               {{L"FileName", &file}, {L"ReadOnly", &read_only}}, opened.get());
        doc = object_result("Documents.Open", opened);

        Variant target(win::absolute(pdf));
        Variant format(WD_FORMAT_PDF);
        Variant ignored;
        invoke(doc, "Document.SaveAs", L"SaveAs", DISPATCH_METHOD,
               {{L"FileName", &target}, {L"FileFormat", &format}}, ignored.get());
    } catch (const std::exception& e) {
        error = e.what();
    }

    if (doc) {
        try {
            Variant no_save(false);
            Variant ignored;
            invoke(doc, "Document.Close", L"Close", DISPATCH_METHOD, {{L"SaveChanges", &no_save}},
                   ignored.get());
        } catch (const std::exception& e) {
            // The first failure wins: if SaveAs and Close both fail, the text of SaveAs is
            // returned.
            if (error.empty())
                error = e.what();
        }
        // The Variants and the documents collection of the try block are gone by now, so this
        // gives up the last document reference held here before Quit.
        doc.reset();
    }
    if (word) {
        try {
            Variant ignored;
            invoke(word, "Application.Quit", L"Quit", DISPATCH_METHOD, {}, ignored.get());
        } catch (const std::exception& e) {
            if (error.empty())
                error = e.what();
        }
        word.reset();
    }
    return error;
}

} // namespace

void _word_com(const std::wstring& docx, const std::wstring& pdf)
{
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // A thread already in the multi-threaded apartment can still drive Word.
    if (FAILED(init) && init != RPC_E_CHANGED_MODE)
        raise("CoInitializeEx", init);

    std::string error;
    try {
        error = run_word(docx, pdf);
    } catch (const std::exception& e) {
        error = e.what();
    }
    // S_FALSE, for a thread that was already initialised, counts as success and needs this
    // balancing call too; RPC_E_CHANGED_MODE took no count, so there is nothing to undo.
    if (SUCCEEDED(init))
        CoUninitialize();
    if (!error.empty())
        throw std::runtime_error(error);
}

} // namespace pdf_export

#endif
