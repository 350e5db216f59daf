#ifdef _WIN32

#include <windows.h>

#include <array>

/// The models have registered themselves before this runs, so there is nothing to set up or tear down.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD /*reason*/, LPVOID /*reserved*/)
{
    std::array<char, 1024> path{};
    GetModuleFileNameA(module, path.data(), static_cast<DWORD>(path.size()));
    return TRUE;
}

#endif
