#pragma once

// The transformation engine under the names the program's documentation gives it: the
// options and the texts of the last conversion, as a record. It converts through the
// one entry point (ConversionRequest.h); the window fills it from the outcomes its
// controller gets, the tests and tools through Convert.

#include "TStringList.h"
#include "engine/Conversion.h"
#include "engine/ConversionOptions.h"
#include "engine/ConversionRequest.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TSqlManager
{
public:
    /// Loads "SQLkeywords.txt" from the running executable's folder; throws Tamo::EFileError when it cannot.
    TSqlManager();
    /// Loads the keyword list from aKeywordFile; throws Tamo::EFileError when it cannot.
    explicit TSqlManager(const std::string &aKeywordFile);
    virtual ~TSqlManager() = default;

    TSqlManager(const TSqlManager &) = delete;
    TSqlManager &operator=(const TSqlManager &) = delete;

    /// Where Convert takes the clipboard's text from when it gets no existing file; unset,
    /// the clipboard is empty. It may throw when the clipboard cannot be read.
    void SetClipboardText(std::function<std::u16string()> aRead) { FClipboardText = std::move(aRead); }

    /// Converts the file aSoubor, or the clipboard text when aSoubor names no existing
    /// file; returns the kind actually performed (never skAuto).
    TSmerKonverze Convert(TSmerKonverze aSmerKonverze, const std::u16string &aSoubor);
    /// Classifies aText (or the working text when aText is empty).
    TSmerKonverze AnalyzaTextu(const std::u16string &aText);
    /// Takes over the texts of a conversion of aSource made elsewhere, as Convert leaves them.
    void Record(std::u16string_view aSource, QuodraEngine::ConversionOutcome &&aOutcome);

    /// The options every conversion reads; the window's option table writes them here.
    QuodraEngine::ConversionOptions &Options() { return FOptions; }
    const QuodraEngine::ConversionOptions &Options() const { return FOptions; }
    /// The keyword list loaded at construction (for converters on other threads).
    const TStringList &SqlKeywords() const { return FSqlKeywords; }
    /// The converter built over that list; one thread at a time.
    const QuodraEngine::SqlConverter &Converter() const { return *FConverter; }

    TStringList &Zdroj() { return FZdroj; }
    TStringList &Cil() { return FCil; }
    TStringList &CilDelphi() { return FCilDelphi; }
    TStringList &CilCSharp() { return FCilCSharp; }
    TStringList &CilSQL() { return FCilSQL; }
    const TStringList &Zdroj() const { return FZdroj; }
    const TStringList &Cil() const { return FCil; }
    const TStringList &CilDelphi() const { return FCilDelphi; }
    const TStringList &CilCSharp() const { return FCilCSharp; }
    const TStringList &CilSQL() const { return FCilSQL; }

    bool FromSQL() const { return FFromSQL; }
    void SetFromSQL(bool aValue) { FFromSQL = aValue; }
    bool OdstranitKomentare() const { return FOptions.OdstranitKomentare; }
    void SetOdstranitKomentare(bool aValue) { FOptions.OdstranitKomentare = aValue; }
    bool PridavatPlusNaZacatek() const { return FOptions.PridavatPlusNaZacatek; }
    void SetPridavatPlusNaZacatek(bool aValue) { FOptions.PridavatPlusNaZacatek = aValue; }
    bool RozpoznavatSQL() const { return FOptions.RozpoznavatSQL; }
    void SetRozpoznavatSQL(bool aValue) { FOptions.RozpoznavatSQL = aValue; }
    /// Option: the smart reading of real string-building code (ConversionOptions::ChytreCteni).
    bool ChytreCteni() const { return FOptions.ChytreCteni; }
    void SetChytreCteni(bool aValue) { FOptions.ChytreCteni = aValue; }
    TProgramovaciJazyk ProgramovaciJazyk() const { return FProgramovaciJazyk; }
    void SetProgramovaciJazyk(TProgramovaciJazyk aValue) { FProgramovaciJazyk = aValue; }

private:
    void LoadKeywords(const std::string &aKeywordFile);

    TStringList FZdroj;
    TStringList FCil;
    TStringList FSqlKeywords;
    bool FFromSQL = false;
    QuodraEngine::ConversionOptions FOptions;
    TProgramovaciJazyk FProgramovaciJazyk = plPascal;
    TStringList FCilDelphi;
    TStringList FCilCSharp;
    TStringList FCilSQL;

    std::function<std::u16string()> FClipboardText;
    std::unique_ptr<QuodraEngine::SqlConverter> FConverter;
};
