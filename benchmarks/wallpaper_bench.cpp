// One wallpaper change of MBTimer, or its floor, in a fresh process; prints what it cost.
//   wallpaper_bench change <program folder>   the change as MBTimer makes it (stand-alone:
//                                             the one picture in <folder>\WallPics)
//   wallpaper_bench wic <picture>             the floor: the imaging component decodes the
//                                             picture and writes it as a 24-bit bitmap
// Output: "ms=<wall time> cpu_ms=<this process's CPU time> peak_kb=<peak working set
// above the one before>". The CPU time leaves out waiting for a busy machine.
#include "text/wide.h"
#include "wallpaper_change.h"
#include "win/handles.h"

#include <windows.h>
#include <psapi.h>
#include <wincodec.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

double CpuMs() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME& t) {
        return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 1e4;
    };
    return ms(kernel) + ms(user);
}

SIZE_T WorkingSet(bool peak) {
    PROCESS_MEMORY_COUNTERS c{};
    c.cb = sizeof c;
    GetProcessMemoryInfo(GetCurrentProcess(), &c, sizeof c);
    return peak ? c.PeakWorkingSetSize : c.WorkingSetSize;
}

void Check(HRESULT hr, const char* what) {
    if (FAILED(hr)) {
        std::fprintf(stderr, "%s failed: 0x%08lx\n", what, static_cast<unsigned long>(hr));
        ExitProcess(2);
    }
}

// Decode and write with nothing of ours in between.
void WicOnly(const std::wstring& picture, const std::wstring& bitmap) {
    mb::win::ComScope com;
    mb::win::ComPtr<IWICImagingFactory> factory;
    Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                           reinterpret_cast<void**>(factory.put())),
          "factory");
    mb::win::ComPtr<IWICBitmapDecoder> decoder;
    Check(factory->CreateDecoderFromFilename(picture.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                             decoder.put()),
          "decoder");
    mb::win::ComPtr<IWICBitmapFrameDecode> frame;
    Check(decoder->GetFrame(0, frame.put()), "frame");
    mb::win::ComPtr<IWICBitmapSource> bgr;
    Check(WICConvertBitmapSource(GUID_WICPixelFormat24bppBGR, frame.get(), bgr.put()), "convert");
    UINT w = 0, h = 0;
    Check(bgr->GetSize(&w, &h), "size");

    mb::win::ComPtr<IWICStream> stream;
    Check(factory->CreateStream(stream.put()), "stream");
    Check(stream->InitializeFromFilename(bitmap.c_str(), GENERIC_WRITE), "file");
    mb::win::ComPtr<IWICBitmapEncoder> encoder;
    Check(factory->CreateEncoder(GUID_ContainerFormatBmp, nullptr, encoder.put()), "encoder");
    Check(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache), "encoder init");
    mb::win::ComPtr<IWICBitmapFrameEncode> out;
    Check(encoder->CreateNewFrame(out.put(), nullptr), "new frame");
    Check(out->Initialize(nullptr), "frame init");
    Check(out->SetSize(w, h), "frame size");
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    Check(out->SetPixelFormat(&format), "frame format");
    Check(out->WriteSource(bgr.get(), nullptr), "write");
    Check(out->Commit(), "frame commit");
    Check(encoder->Commit(), "commit");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wallpaper_bench change <folder> | wic <picture>\n");
        return 1;
    }
    const std::string mode = argv[1];
    const std::string arg = argv[2];
    std::optional<mb::timer::WallpaperChanger> changer;
    if (mode == "change") {
        changer.emplace(arg, false, nullptr);
        changer->Set_Collection();
        if (changer->PoolEmpty()) {
            std::fprintf(stderr, "no picture in %s\\WallPics\n", arg.c_str());
            return 1;
        }
    }
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);

    const SIZE_T before = WorkingSet(false);
    LARGE_INTEGER f, t0, t1;
    QueryPerformanceFrequency(&f);
    const double cpu0 = CpuMs();
    QueryPerformanceCounter(&t0);
    if (mode == "change")
        changer->Change();
    else
        WicOnly(mb::Widen(arg), std::wstring(windows) + L"\\MBBenchFloor.bmp");
    QueryPerformanceCounter(&t1);
    const double cpu = CpuMs() - cpu0;
    const SIZE_T peak = WorkingSet(true);

    const double ms = 1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(f.QuadPart);
    std::printf("ms=%.1f cpu_ms=%.1f peak_kb=%lu\n", ms, cpu,
                static_cast<unsigned long>((peak > before ? peak - before : 0) / 1024));
    return 0;
}
