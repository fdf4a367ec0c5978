/*
 * Keeps the source and result texts of the window's last conversion and passes them to the
 * SqlConverter, which each constructor builds after loading the keyword list. Convert reads a file
 * or the clipboard and spreads the result over the result lists by the kind performed;
 * AnalyzaTextu classifies without converting.
 */
#include "SqlManager.h"

#include "TamoExecutable.h"
#include "TamoUtf8.h"

#include <filesystem>
#include <system_error>

namespace {

void assignLines(TStringList &aList, QuodraEngine::Lines &&aLines)
{
    aList.Clear();
    for (auto &line : aLines)
        aList.Add(std::move(line));
}

} // namespace

TSqlManager::TSqlManager()
{
    LoadKeywords(Tamo::ExecutableFolder() + "SQLkeywords.txt");
}

TSqlManager::TSqlManager(const std::string &aKeywordFile)
{
    LoadKeywords(aKeywordFile);
}

void TSqlManager::LoadKeywords(const std::string &aKeywordFile)
{
    FSqlKeywords.LoadFromFile(aKeywordFile);
    FConverter = std::make_unique<QuodraEngine::SqlConverter>(FSqlKeywords);
}

QuodraEngine::ConversionOptions TSqlManager::Options() const
{
    // The brace order must match the order of ConversionOptions' members.
    return {FOdstranitKomentare, FPridavatPlusNaZacatek, FRozpoznavatSQL, FChytreCteni};
}

TSmerKonverze TSqlManager::Convert(TSmerKonverze aSmerKonverze, const std::u16string &aSoubor)
{
    std::error_code error;
    const std::filesystem::path path(aSoubor);
    // With the error_code overload, a path that cannot be checked counts as missing, and the
    // clipboard text is used.
    if (!aSoubor.empty() && std::filesystem::exists(path, error)) {
        FZdroj.LoadFromFile(Tamo::Utf16ToUtf8(aSoubor));
    } else {
        FZdroj.SetText(FClipboard ? FClipboard->ReadText() : std::u16string());
    }

    QuodraEngine::ConversionResult result = FConverter->Convert(FZdroj.Text(), aSmerKonverze, Options());
    assignLines(FCil, std::move(result.Cil));
    switch (result.Kind) {
    case skSQL2Language:
        FFromSQL = true;
        FProgramovaciJazyk = plCSharp; // the C# pass runs last
        assignLines(FCilDelphi, std::move(result.CilDelphi));
        assignLines(FCilCSharp, std::move(result.CilCSharp));
        break;
    case skDelphi2SQL:
    case skCSharp2SQL:
        FFromSQL = false;
        FProgramovaciJazyk = result.Kind == skDelphi2SQL ? plPascal : plCSharp;
        assignLines(FCilSQL, std::move(result.CilSQL));
        break;
    // No conversion: the language lists keep the previous conversion's text, while Cil has already
    // been replaced.
    case skNone:
    case skAuto:
        break;
    }
    return result.Kind;
}

TSmerKonverze TSqlManager::AnalyzaTextu(const std::u16string &aText)
{
    const TSmerKonverze kind = FConverter->Classify(aText.empty() ? FCil.Text() : aText, Options());
    // The working text is replaced only when aText is given and recognised.
    if (kind != skNone && !aText.empty())
        FCil.SetText(aText);
    return kind;
}
