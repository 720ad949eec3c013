// Build tool: writes the game's icon into an icon-theme tree under OUTDIR, the PNG sizes the
// desktop menus ask for and one scalable SVG:
//     OUTDIR/hicolor/NxN/apps/org.kelvorn.Kelvorn.png   (N = 16, 32, 48, 64, 128, 256, 512)
//     OUTDIR/hicolor/scalable/apps/org.kelvorn.Kelvorn.svg
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "paint/game_icon.h"

namespace {

constexpr int PngSizes[] = {16, 32, 48, 64, 128, 256, 512};
constexpr int SvgSize = 128;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kelvorn_export_icons OUTDIR\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path theme = fs::path(argv[1]) / "hicolor";
    const std::string name(kelvorn::paint::GameIconName);
    try {
        for (const int size : PngSizes) {
            const std::string dimension = std::to_string(size) + "x" + std::to_string(size);
            const fs::path dir = theme / dimension / "apps";
            fs::create_directories(dir);
            kelvorn::paint::writeGameIconPng((dir / (name + ".png")).string(), size);
        }
        const fs::path dir = theme / "scalable" / "apps";
        fs::create_directories(dir);
        kelvorn::paint::writeGameIconSvg((dir / (name + ".svg")).string(), SvgSize);
    } catch (const std::exception& e) {
        std::cerr << "kelvorn_export_icons: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
