// libFuzzer target over both ways the engine converts: Convert through TSqlManager (the
// window's path) and ConvertText into a sink (the command line's path), in every kind,
// style and option combination. The first byte chooses the kind and the options, the
// second the style, the target language and the smart reading; the rest is the
// text (UTF-8, or UTF-16 when bit 7 of the first byte is set, so that lone surrogates
// reach the engine). Both paths must give the same lines.

#include "TamoExecutable.h"
#include "TamoTrim.h"
#include "TamoUtf8.h"
#include "engine/Conversion.h"
#include "engine/SqlManager.h"
#include "engine/TextLines.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace {

struct FuzzClipboard
{
    std::u16string Text;
};

const char kKeywords[] = "select\nfrom\nwhere\n= \norder by\n";

TSqlManager &Engine()
{
    static std::unique_ptr<TSqlManager> instance = [] {
        const std::string path = Tamo::ExecutableFolder() + "fuzz-keywords.txt";
        std::ofstream(path, std::ios::binary) << kKeywords;
        return std::make_unique<TSqlManager>(path);
    }();
    return *instance;
}

const QuodraEngine::SqlConverter &Converter()
{
    static const std::unique_ptr<QuodraEngine::SqlConverter> kInstance = [] {
        TStringList keywords;
        keywords.SetText(Tamo::Utf8ToUtf16(kKeywords));
        return std::make_unique<QuodraEngine::SqlConverter>(keywords);
    }();
    return *kInstance;
}

// The lines of a text as the window shows them.
QuodraEngine::Lines Normalised(const QuodraEngine::Lines &aLines)
{
    return QuodraEngine::SplitLines(QuodraEngine::JoinLines(aLines));
}

// Converts aText the command line's way, and checks it against Convert's lines.
void ConvertText(const std::u16string &aText, TSmerKonverze aKind, std::uint8_t aControl, std::uint8_t aStyle)
{
    static const TCodeStyle kStyles[] = {csConcat, csBreaks, csLines, csMultiline, csVerbatim};
    QuodraEngine::ConversionOptions options;
    options.OdstranitKomentare = aControl & 0x08;
    options.PridavatPlusNaZacatek = aControl & 0x10;
    options.RozpoznavatSQL = aControl & 0x20;
    options.DelphiStyle = options.CSharpStyle = kStyles[aStyle % 5];
    const TProgramovaciJazyk target = aStyle & 0x08 ? plCSharp : plPascal;
    options.ChytreCteni = aStyle & 0x10;
    if (aStyle & 0x20)
        options.DelphiCall = options.CSharpCall = u"Q.Add(";

    std::u16string streamed;
    const auto &c = Converter();
    const TSmerKonverze done = c.ConvertText(aText, aKind, target, options,
                                             [&](std::u16string_view aPiece) { streamed.append(aPiece); });
    const QuodraEngine::ConversionResult result = c.Convert(aText, aKind, options);
    if (done != result.Kind && !(done == skNone && result.Kind == skNone))
        __builtin_trap();
    const QuodraEngine::Lines &expected =
        done == skSQL2Language ? (target == plPascal ? result.CilDelphi : result.CilCSharp) : result.CilSQL;
    if (done != skNone && QuodraEngine::SplitLines(streamed) != Normalised(expected))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *aData, std::size_t aSize)
{
    if (aSize < 2)
        return 0;
    const std::uint8_t control = aData[0];
    const std::uint8_t style = aData[1];
    static const TSmerKonverze kKinds[] = {skNone, skAuto, skSQL2Language, skDelphi2SQL, skCSharp2SQL};
    TSqlManager &e = Engine();
    e.SetOdstranitKomentare(control & 0x08);
    e.SetPridavatPlusNaZacatek(control & 0x10);
    e.SetRozpoznavatSQL(control & 0x20);

    FuzzClipboard clipboard;
    if (control & 0x80) {
        for (std::size_t i = 2; i + 1 < aSize; i += 2)
            clipboard.Text.push_back(static_cast<char16_t>(aData[i] | (aData[i + 1] << 8)));
    } else {
        clipboard.Text = Tamo::Utf8ToUtf16(std::string(reinterpret_cast<const char *>(aData) + 2, aSize - 2));
    }
    e.SetClipboardText([&clipboard] { return clipboard.Text; });
    const TSmerKonverze done = e.Convert(kKinds[control % 5], u"");
    if (done == skAuto)
        __builtin_trap();
    if (control & 0x40)
        e.AnalyzaTextu(Tamo::Trim(clipboard.Text));
    e.SetClipboardText({});

    ConvertText(clipboard.Text, kKinds[control % 5], control, style);
    return 0;
}
