<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="cs">
<context>
    <name>Quodra</name>
    <message>
        <source>Ve schránce je zřejmě obecný text, transformace nebude provedena... ⚠</source>
        <translation>The clipboard seems to hold ordinary text, it will not be transformed... ⚠</translation>
    </message>
    <message>
        <source>Ve schránce je [b]SQL[/b]</source>
        <translation>The clipboard holds [b]SQL[/b]</translation>
    </message>
    <message>
        <source>Ve schránce je [b]Delphi[/b]</source>
        <translation>The clipboard holds [b]Delphi[/b]</translation>
    </message>
    <message>
        <source>Ve schránce je [b]C#[/b]</source>
        <translation>The clipboard holds [b]C#[/b]</translation>
    </message>
    <message>
        <source>(Schránka neobsahuje žádný text)</source>
        <translation>(The clipboard holds no text)</translation>
    </message>
    <message>
        <source>Převádím…</source>
        <translation>Converting…</translation>
    </message>
    <message>
        <source>Na této ploše nelze schránku sledovat na pozadí: text ze schránky se zpracuje až po přepnutí do okna.</source>
        <translation>This desktop does not let the clipboard be watched in the background: its text is handled when you switch to this window.</translation>
    </message>
    <message>
        <source>Chytrá transformace</source>
        <translation>Smart transformation</translation>
    </message>
    <message>
        <source>Vezme text ze schránky a automaticky provede vhodnou transformaci</source>
        <translation>Takes the text from the clipboard and transforms it the suitable way</translation>
    </message>
    <message>
        <source>Transformace</source>
        <translation>Transformation</translation>
    </message>
    <message>
        <source>Provádět automaticky</source>
        <translation>Transform automatically</translation>
    </message>
    <message>
        <source>Kdykoli je ve schránce text, tak ho aplikace pokusí korektně transformovat</source>
        <translation>Whenever the clipboard holds text, the application tries to transform it correctly</translation>
    </message>
    <message>
        <source>Rozpoznávat SQL</source>
        <translation>Recognise SQL</translation>
    </message>
    <message>
        <source>Pokud nebude rozpoznáno SQL, transformace nebude provedena</source>
        <translation>Without recognisable SQL there is no transformation</translation>
    </message>
    <message>
        <source>Odstraňovat komentáře</source>
        <translation>Remove comments</translation>
    </message>
    <message>
        <source>Při práci s SQL odstraní komentáře</source>
        <translation>Removes comments when working with SQL</translation>
    </message>
    <message>
        <source>Plus na začátek</source>
        <translation>Plus at the start</translation>
    </message>
    <message>
        <source>Při generování kódu dává &quot;plus&quot; na začátek místo na konec řádky</source>
        <translation>Generated code gets the &quot;plus&quot; at the start of a line instead of its end</translation>
    </message>
    <message>
        <source>Zalamovat řádky</source>
        <translation>Wrap lines</translation>
    </message>
    <message>
        <source>Zda se ve všech editorech zalamují řádky</source>
        <translation>Whether all editors wrap long lines</translation>
    </message>
    <message>
        <source>Vždy nahoře</source>
        <translation>Always on top</translation>
    </message>
    <message>
        <source>Okno aplikace je vždy nad ostatními</source>
        <translation>The application window stays above the others</translation>
    </message>
    <message>
        <source>Spouštět po přihlášení</source>
        <translation>Start at login</translation>
    </message>
    <message>
        <source>Spustí aplikaci automaticky po přihlášení uživatele</source>
        <translation>Starts the application automatically when the user logs in</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Po příštím spuštění bude aplikace anglicky (English from the next start)</source>
        <translation>English from the next start; switched off, Czech</translation>
    </message>
    <message>
        <source>Podpora na webu</source>
        <translation>Support on the web</translation>
    </message>
    <message>
        <source>Odkazuje na stránky autora s dalšími informacemi o této aplikaci</source>
        <translation>Opens the author&apos;s pages with more about this application</translation>
    </message>
    <message>
        <source>Facebook</source>
        <translation>Facebook</translation>
    </message>
    <message>
        <source>Odkazuje na Facebook autora</source>
        <translation>Opens the author&apos;s Facebook page</translation>
    </message>
    <message>
        <source>Podpořit další vývoj</source>
        <translation>Support development</translation>
    </message>
    <message>
        <source>Umožní podpořit další vývoj příspěvkem přes PayPal</source>
        <translation>Lets you support further development with a PayPal donation</translation>
    </message>
    <message>
        <source>Aktualizace aplikace</source>
        <translation>Update the application</translation>
    </message>
    <message>
        <source>Ověří, zda je na internetu nová verze a nabídne její stažení/instalaci</source>
        <translation>Checks the internet for a new version and offers to download and install it</translation>
    </message>
    <message>
        <source>Historie změn</source>
        <translation>Change history</translation>
    </message>
    <message>
        <source>Zobrazí soubor s historií změn</source>
        <translation>Shows the file with the history of changes</translation>
    </message>
    <message>
        <source>O aplikaci</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Zobrazí dialog o aplikaci</source>
        <translation>Shows the About dialog</translation>
    </message>
    <message>
        <source>Ukončit aplikaci</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Soubor</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Domů</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Hlavní</source>
        <translation>Main</translation>
    </message>
    <message>
        <source>Parametry</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Nastavení</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Aplikace</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>Minimalizovat pás karet</source>
        <translation>Minimise the ribbon</translation>
    </message>
    <message>
        <source>Verze: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>O aplikaci...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Verze aplikace:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Operační systém:</source>
        <translation>Operating system:</translation>
    </message>
    <message>
        <source>Registrace</source>
        <translation>Registration</translation>
    </message>
    <message>
        <source>Jméno:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Společnost:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Tento program je poskytován tak, jak je, bez jakýchkoli záruk. Autor neodpovídá za škody vzniklé jeho používáním. Převzaté knihovny podléhají svým licencím.</source>
        <translation>This program is provided as is, without any warranty. The author is not liable for damage caused by its use. Third-party libraries are subject to their own licences.</translation>
    </message>
    <message>
        <source>Položku automatického spuštění (%s) se nepodařilo zapsat ani odstranit.</source>
        <translation>The autostart entry (%s) could not be written or removed.</translation>
    </message>
    <message>
        <source>Jazyk se změní při příštím spuštění aplikace.</source>
        <translation>The language changes at the next start of the application.</translation>
    </message>
    <message>
        <source>Chytré čtení kódu</source>
        <translation>Smart code reading</translation>
    </message>
    <message>
        <source>Čte skutečný kód Delphi a C# (SQL.Add, QuotedStr, @&quot;…&quot;, $&quot;…&quot;, StringBuilder…) a vrací SQL, které sestavuje; vložené hodnoty se stanou parametry</source>
        <translation>Reads real Delphi and C# code (SQL.Add, QuotedStr, @&quot;…&quot;, $&quot;…&quot;, StringBuilder…) and gives the SQL it builds; spliced values become parameters</translation>
    </message>
    <message>
        <source>– volba [b]Chytré čtení kódu[/b] v tom pozná SQL</source>
        <translation>– the option [b]Smart code reading[/b] recognises SQL in it</translation>
    </message>
    <message>
        <source>– volba [b]Chytré čtení kódu[/b] v tom pozná obyčejný text</source>
        <translation>– the option [b]Smart code reading[/b] recognises it as ordinary text</translation>
    </message>
    <message>
        <source>– vypadá to na kód Delphi, čisté SQL z něj přečte volba [b]Chytré čtení kódu[/b]</source>
        <translation>– it looks like Delphi code; the option [b]Smart code reading[/b] reads clean SQL from it</translation>
    </message>
    <message>
        <source>– vypadá to na kód C#, čisté SQL z něj přečte volba [b]Chytré čtení kódu[/b]</source>
        <translation>– it looks like C# code; the option [b]Smart code reading[/b] reads clean SQL from it</translation>
    </message>
    <message>
        <source>Styl kódu:</source>
        <translation>Code style:</translation>
    </message>
    <message>
        <source>Řetězce s plusy</source>
        <translation>Strings with pluses</translation>
    </message>
    <message>
        <source>Se zalomením (sLineBreak)</source>
        <translation>With line breaks (sLineBreak)</translation>
    </message>
    <message>
        <source>Se zalomením (NewLine)</source>
        <translation>With line breaks (NewLine)</translation>
    </message>
    <message>
        <source>Po řádcích (SQL.Add)</source>
        <translation>Line by line (SQL.Add)</translation>
    </message>
    <message>
        <source>Po řádcích (AppendLine)</source>
        <translation>Line by line (AppendLine)</translation>
    </message>
    <message>
        <source>Víceřádkový (&apos;&apos;&apos;)</source>
        <translation>Multi-line (&apos;&apos;&apos;)</translation>
    </message>
    <message>
        <source>Surový (&quot;&quot;&quot;)</source>
        <translation>Raw (&quot;&quot;&quot;)</translation>
    </message>
    <message>
        <source>Doslovný (@&quot;…&quot;)</source>
        <translation>Verbatim (@&quot;…&quot;)</translation>
    </message>
    <message>
        <source>Soubor s historií změn (%s) nebyl nalezen!</source>
        <translation>The file with the history of changes (%s) was not found!</translation>
    </message>
    <message>
        <source>Stránku %s nelze otevřít: systém k ní nenabídl žádný prohlížeč.</source>
        <translation>The page %s cannot be opened: the system offered no browser for it.</translation>
    </message>
    <message>
        <source>Soubor %s nelze otevřít: systém k němu nenabídl žádný program.</source>
        <translation>The file %s cannot be opened: the system offered no program for it.</translation>
    </message>
    <message>
        <source>&amp;Kopírovat</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Vybrat vše</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>Chybí soubor %1 (hledán v %2 a v %3), převody jsou vypnuté</source>
        <translation>The file %1 is missing (looked for in %2 and in %3), conversions are off</translation>
    </message>
    <message>
        <source>Soubor %1 se nepodařilo načíst, převody proto nebudou k dispozici.</source>
        <translation>The file %1 could not be loaded, so conversions will not be available.</translation>
    </message>
    <message>
        <source>Hledán byl v %1 a v %2.</source>
        <translation>It was looked for in %1 and in %2.</translation>
    </message>
    <message>
        <source>&amp;Soubor</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Domů</source>
        <translation>&amp;Home</translation>
    </message>
    <message>
        <source>&amp;Nápověda</source>
        <translation>He&amp;lp</translation>
    </message>
    <message>
        <source>Minimalizovat do oznamovací oblasti</source>
        <translation>Minimise to the notification area</translation>
    </message>
    <message>
        <source>Zavřené nebo minimalizované okno zůstane běžet jako ikona v oznamovací oblasti panelu</source>
        <translation>A closed or minimised window keeps running as an icon in the panel's notification area</translation>
    </message>
    <message>
        <source>Zobrazit</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Konec</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Tato plocha nemá oznamovací oblast (panel s ikonami aplikací), proto volba není k dispozici</source>
        <translation>This desktop has no notification area (a panel with application icons), so the option is not available</translation>
    </message>
    <message>
        <source>Historie převodů</source>
        <translation>Conversion history</translation>
    </message>
    <message>
        <source>Ukáže posledních 50 převodů; vybraný se znovu zobrazí v editorech</source>
        <translation>Shows the last 50 conversions; the one chosen is shown in the editors again</translation>
    </message>
    <message>
        <source>Vymazat historii</source>
        <translation>Clear the history</translation>
    </message>
    <message>
        <source>Odstraní všechny převody z historie</source>
        <translation>Removes every conversion from the history</translation>
    </message>
    <message>
        <source>Historie</source>
        <translation>History</translation>
    </message>
</context>
<context>
    <name>TamoUpdate</name>
    <message>
        <source>Aktualizaci nyní nelze provést, protože složka pro její stažení není bezpečná:</source>
        <translation>The update cannot be made now because the folder for downloading it is not safe:</translation>
    </message>
    <message>
        <source>Nepodařilo se zjistit, zda je na webu nová verze.</source>
        <translation>Could not find out whether there is a new version on the web.</translation>
    </message>
    <message>
        <source>Gratulujeme, používáte aktuální verzi (%s)!</source>
        <translation>Congratulations, you are using the current version (%s)!</translation>
    </message>
    <message>
        <source>Chcete přesto stáhnout aktuální verzi a znovu nainstalovat?</source>
        <translation>Do you want to download the current version and install it again anyway?</translation>
    </message>
    <message>
        <source>Na webu je starší verze (%s), než používáte (%s)!</source>
        <translation>The version on the web (%s) is older than the one you are using (%s)!</translation>
    </message>
    <message>
        <source>Při porovnávání verzí došlo k chybě!</source>
        <translation>An error occurred while comparing the versions!</translation>
    </message>
    <message>
        <source>Na webu je novější BETA verze %s, která může obsahovat chyby nebo být nestabilní.</source>
        <translation>There is a newer BETA version %s on the web, which may contain errors or be unstable.</translation>
    </message>
    <message>
        <source>Opravdu ji chcete nyní stáhnout a nainstalovat?</source>
        <translation>Do you really want to download and install it now?</translation>
    </message>
    <message>
        <source>Na webu je novější verze %s, která bude nyní nainstalována.</source>
        <translation>There is a newer version %s on the web, which will be installed now.</translation>
    </message>
    <message>
        <source>Na webu je novější verze %s. Chcete ji nyní stáhnout a nainstalovat?</source>
        <translation>There is a newer version %s on the web. Do you want to download and install it now?</translation>
    </message>
    <message>
        <source>Staženou aktualizaci se nepodařilo ověřit, a proto nebyla nainstalována.</source>
        <translation>The downloaded update could not be verified, so it was not installed.</translation>
    </message>
    <message>
        <source>Aktualizaci se nepodařilo stáhnout, a proto nebyla nainstalována.</source>
        <translation>The update could not be downloaded, so it was not installed.</translation>
    </message>
    <message>
        <source>Stažený soubor není platný archiv aktualizace, a proto nebyl nainstalován.</source>
        <translation>The downloaded file is not a valid update archive, so it was not installed.</translation>
    </message>
    <message>
        <source>Archiv aktualizace neobsahuje instalační program, a proto nebyla nainstalována.</source>
        <translation>The update archive holds no installer, so it was not installed.</translation>
    </message>
    <message>
        <source>Aktualizaci se nepodařilo uložit na disk:</source>
        <translation>The update could not be saved to the disk:</translation>
    </message>
    <message>
        <source>Instalační program aktualizace se nepodařilo spustit:</source>
        <translation>The installer of the update could not be started:</translation>
    </message>
    <message>
        <source>Čekejte prosím...</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 z %2 (%3 %)</source>
        <translation>%1 of %2 (%3 %)</translation>
    </message>
    <message>
        <source>cs_CZ</source>
        <comment>locale of the download sizes</comment>
        <translation>en_US</translation>
    </message>
</context>
</TS>
