#pragma once

// Corpus files of gathered texts: a header of "##" lines names the source, and every
// item follows a line holding "===". Items get the clipboard's CR LF line breaks.

#include "TStringList.h"
#include "TamoUtf8.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace Quodra::Test {

struct CorpusFile
{
    std::string Name;
    std::string Source; // the "##" header lines
    std::vector<std::u16string> Items;
};

inline CorpusFile ReadCorpusFile(const std::filesystem::path &aPath)
{
    std::ifstream in(aPath, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TStringList lines;
    lines.SetText(Tamo::Utf8ToUtf16(bytes));
    CorpusFile file{aPath.stem().string(), {}, {}};
    bool inItems = false;
    for (const auto &line : lines.Lines()) {
        if (line == u"===") {
            file.Items.emplace_back();
            inItems = true;
        } else if (inItems) {
            file.Items.back() += line + u"\r\n";
        } else if (line.starts_with(u"##")) {
            file.Source += std::string(line.begin(), line.end()) + "\n";
        }
    }
    return file;
}

/// The files of aFolder/aHalf whose names start with aPrefix followed by "-", by name.
inline std::map<std::string, CorpusFile> ReadCorpusHalf(const std::filesystem::path &aFolder,
                                                        const std::string &aHalf, const std::string &aPrefix)
{
    std::map<std::string, CorpusFile> files;
    for (const auto &entry : std::filesystem::directory_iterator(aFolder / aHalf)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(aPrefix + "-") && name.ends_with(".txt"))
            files.emplace(name, ReadCorpusFile(entry.path()));
    }
    return files;
}

} // namespace Quodra::Test
