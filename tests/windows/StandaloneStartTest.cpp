#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <windows.h>

#include <string>

// Starts the built standalone program, waits for its window and closes it as the desktop does: the program must
// leave with exit code 0.
namespace
{
struct Search
{
    DWORD process;
    HWND found;
};

BOOL CALLBACK findVisibleWindow (HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<Search*> (parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId (window, &owner);
    if (owner == search->process && IsWindowVisible (window) && GetWindow (window, GW_OWNER) == nullptr)
    {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND waitForWindow (DWORD process, HANDLE handle, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 100)
    {
        Search search { process, nullptr };
        EnumWindows (findVisibleWindow, reinterpret_cast<LPARAM> (&search));
        if (search.found != nullptr)
            return search.found;
        if (WaitForSingleObject (handle, 100) == WAIT_OBJECT_0)
            return nullptr; // it left before it showed a window
    }
    return nullptr;
}
}

TEST (StandaloneProgram, StartsShowsItsWindowAndQuitsWhenClosed)
{
    const auto program = juce::File (GLIMMERKNOLL_STANDALONE).getFullPathName();
    std::wstring commandLine = L"\"" + std::wstring (program.toWideCharPointer()) + L"\"";
    STARTUPINFOW startup {};
    startup.cb = sizeof (startup);
    PROCESS_INFORMATION started {};
    ASSERT_TRUE (CreateProcessW (nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &started))
        << GLIMMERKNOLL_STANDALONE;
    CloseHandle (started.hThread);

    const HWND window = waitForWindow (started.dwProcessId, started.hProcess, 120000);
    EXPECT_NE (window, nullptr) << "the program's window";

    // What the close box of the window does. The framework may replace its first window while it sets itself up,
    // so a close request that went to a window already gone is asked again of the window that stands now.
    bool left = WaitForSingleObject (started.hProcess, 0) == WAIT_OBJECT_0;
    for (int attempt = 0; window != nullptr && attempt < 30 && ! left; ++attempt)
    {
        Search search { started.dwProcessId, nullptr };
        EnumWindows (findVisibleWindow, reinterpret_cast<LPARAM> (&search));
        if (search.found != nullptr)
            PostMessageW (search.found, WM_CLOSE, 0, 0);
        left = WaitForSingleObject (started.hProcess, 2000) == WAIT_OBJECT_0;
    }
    EXPECT_TRUE (left) << "the program quits when its window closes";
    if (! left)
    {
        TerminateProcess (started.hProcess, 99);
        WaitForSingleObject (started.hProcess, 10000);
    }

    DWORD code = 99;
    GetExitCodeProcess (started.hProcess, &code);
    EXPECT_EQ (code, 0u);
    CloseHandle (started.hProcess);
}
