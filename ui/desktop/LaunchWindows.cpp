// packetsim-launch.exe: what the Start-menu entry (and, in the portable zip,
// the user) starts on Windows, as packetsim-launch does on Linux. The program
// reads the assignment and the flow chart from its current directory and
// saves its reports there, so it runs in the user's Documents\packetsim
// (prepared with copies of the installed assignment and flow chart) or, when
// they lie beside the launcher as in the portable zip, in that folder. It
// gets Russian regional settings (LC_ALL=ru_RU.UTF-8, which the program reads
// on Windows) unless PACKETSIM_KEEP_LOCALE=1 asks to keep the user's own.
// The Windows API only: no Qt, so that a failure to find Qt can be reported.

#include <shlobj.h>
#include <string>
#include <windows.h>

namespace {

const wchar_t* const Title = L"packetsim";
const wchar_t* const Assets[] = {L"Zadanie2.rtf", L"block_Sxema.bmp", L"block_Sxema2.bmp"};

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring Directory(const std::wstring& path) {
    return path.substr(0, path.find_last_of(L"\\/"));
}

std::wstring OwnPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

[[noreturn]] void Fail(const std::wstring& what) {
    wchar_t* reason = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, GetLastError(), 0, reinterpret_cast<wchar_t*>(&reason), 0, nullptr);
    const std::wstring text = what + L"\n" + (reason != nullptr ? reason : L"");
    MessageBoxW(nullptr, text.c_str(), Title, MB_OK | MB_ICONERROR);
    ExitProcess(1);
}

// Documents\packetsim, made and given copies of the assets that are missing
// there; a file the user changed is kept.
std::wstring PrepareDocumentsFolder(const std::wstring& assets) {
    wchar_t documents[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT,
                                documents))) {
        Fail(L"The Documents folder cannot be found.");
    }
    const std::wstring folder = std::wstring(documents) + L"\\packetsim";
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        Fail(L"Cannot create " + folder);
    }
    for (const wchar_t* asset : Assets) {
        const std::wstring target = folder + L"\\" + asset;
        if (!Exists(target)) {
            CopyFileW((assets + L"\\" + asset).c_str(), target.c_str(), TRUE);
        }
    }
    return folder;
}

bool KeepsOwnLocale() {
    wchar_t value[16] = {};
    const DWORD length = GetEnvironmentVariableW(L"PACKETSIM_KEEP_LOCALE", value, 16);
    return length > 0 && !(length == 1 && value[0] == L'0');
}

// The arguments the launcher was given, passed on as they came.
std::wstring Arguments() {
    const wchar_t* line = GetCommandLineW();
    bool quoted = false;
    for (; *line != L'\0'; ++line) {
        if (*line == L'"') {
            quoted = !quoted;
        } else if (!quoted && (*line == L' ' || *line == L'\t')) {
            break;
        }
    }
    while (*line == L' ' || *line == L'\t') {
        ++line;
    }
    return line;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::wstring here = Directory(OwnPath());
    const std::wstring program = here + L"\\packetsim.exe";
    const std::wstring folder =
        Exists(here + L"\\" + Assets[0]) ? here : PrepareDocumentsFolder(here + L"\\assets");
    if (!KeepsOwnLocale()) {
        SetEnvironmentVariableW(L"LC_ALL", L"ru_RU.UTF-8");
    }
    std::wstring commandLine = L"\"" + program + L"\" " + Arguments();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process)) {
        Fail(L"Cannot start " + program);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}
