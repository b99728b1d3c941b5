<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>Copyright (C) 2026 the Velmora developers.
License GPLv3+: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Velmora</source>
        <translation>Über Velmora</translation>
    </message>
    <message>
        <source>This program can help you track purchase and sales for your stock transactions.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CAvailableDlg</name>
    <message>
        <source>Available</source>
        <translation>Verfügbar</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter: 
Select a symbol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Company   Date    Purchase Price   Shares Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>CCsvMappingDlg</name>
    <message>
        <source>&amp;Date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Action:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;ymbol:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compan&amp;y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;hares:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Price:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amou&amp;nt:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Co&amp;mmission:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commen&amp;t:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV Columns</source>
        <translation>CSV-Spalten</translation>
    </message>
    <message>
        <source>The name to choose it by, such as &quot;My bank&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comma (,)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Semicolon (;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Year-Month-Day (2024-01-31)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Month/Day/Year (01/31/2024)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day/Month/Year (31/01/2024)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point (1,234.56)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comma (1.234,56)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapping &amp;name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Separator:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column names on &amp;line:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dates &amp;written as:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimal separat&amp;or:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file&apos;s action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recorded as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file&apos;s first rows:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;What each action of the file records:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDetailsDlg</name>
    <message>
        <source>Detailed Information</source>
        <translation>Detailinformationen</translation>
    </message>
    <message>
        <source>Symbol                  Date       P.Price      # Shares</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Show Detailed Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double Click on a record to see details.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDetailsSubDlg</name>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>CDividendDlg</name>
    <message>
        <source>Dividend</source>
        <translation>Dividende</translation>
    </message>
    <message>
        <source>Dividend Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shares</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dividend Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of shares</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the symbol that paid the dividend.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the dividend&apos;s value or its number of shares.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CEditAlertDlg</name>
    <message>
        <source>Low Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>% Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>% Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Alert</source>
        <translation>Alarm bearbeiten</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation type="unfinished">Symbol</translation>
    </message>
    <message>
        <source>Mkt Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected Alert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Setzen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Set Your Alert thresholds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 must be a number of 0 or more, or empty for none.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CEditDlg</name>
    <message>
        <source>Edit Record</source>
        <translation>Datensatz bearbeiten</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation type="unfinished">Symbol</translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished">Datum</translation>
    </message>
    <message>
        <source>Price</source>
        <translation type="unfinished">Kurs</translation>
    </message>
    <message>
        <source>Shares</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Edit a selected record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a symbol from the following list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a record then choose a button below</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed the %1 of %2 dated %3. Undo brings it back.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CExpireOptionsDlg</name>
    <message>
        <source>Expire Options</source>
        <translation>Optionen verfallen lassen</translation>
    </message>
    <message>
        <source>Sell All Remaining</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expire From Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of shares</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the symbol whose options expire.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tick the box to expire every option still held.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CGainsDlg</name>
    <message>
        <source>Gains and Losses</source>
        <translation>Gewinne und Verluste</translation>
    </message>
    <message>
        <source>Realized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Potential</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Combination</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overall Gains and Losses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Gain:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Note: To set market price,  use the &quot;Price Update&quot; menu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation type="unfinished">Symbol</translation>
    </message>
    <message>
        <source>Purchase Cost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sale Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dividends</source>
        <translation>Dividenden</translation>
    </message>
    <message>
        <source>Gain (%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gain ($)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CHistoryDlg</name>
    <message>
        <source>1 Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 Months</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6 Months</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 Years</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History Report</source>
        <translation>Verlaufsbericht</translation>
    </message>
    <message>
        <source>Transaction History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeframe:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date       Trans        Qty  Description                   Price      Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CImportDlg</name>
    <message>
        <source>C&amp;olumns...</source>
        <translation>&amp;Spalten...</translation>
    </message>
    <message>
        <source>Dates are day first (D/M/Y)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Transactions</source>
        <translation>Transaktionen importieren</translation>
    </message>
    <message>
        <source>First in, first out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last in, first out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>As the file says</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Columns as in:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sales take lots:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>Reading %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The file cannot be imported: %1. Choose Columns... to say which column holds what.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be imported: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the file was stopped. Nothing is imported; change a choice above to read it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 to record, %2 skipped. Bought %3, sold %4, dividends %5.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CImportPreviewModel</name>
    <message>
        <source>Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished">Datum</translation>
    </message>
    <message>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation type="unfinished">Symbol</translation>
    </message>
    <message>
        <source>Shares</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price</source>
        <translation type="unfinished">Kurs</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recorded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CKx7App</name>
    <message>
        <source>Velmora starts with the default settings and leaves the file as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some quote sources could not be read and are left out:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Velmora ended without saving. Recover the unsaved changes of &quot;%1&quot;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unsaved changes of &quot;%1&quot; could not be read: %2

The recovery copy was kept as &quot;%3&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No printer is available.</source>
        <translation>Es ist kein Drucker verfügbar.</translation>
    </message>
</context>
<context>
    <name>CKx7View</name>
    <message>
        <source>Portfolio dashboard</source>
        <translation>Portfolio-Übersicht</translation>
    </message>
    <message>
        <source>Portfolio</source>
        <translation>Portfolio</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Kurs</translation>
    </message>
    <message>
        <source>% Chg</source>
        <translation>% Änd.</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <source>Pie Chart</source>
        <translation>Kreisdiagramm</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>Kx7 Files (*.kx7)</source>
        <translation>Kx7-Dateien (*.kx7)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is open in Velmora on %2 (process %3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is marked as open in Velmora on %2 by process %3, which %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The portfolio is open read-only: Save asks for a new name, and &quot;%1&quot; stays as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Portfolio: %1</source>
        <translation>Portfolio: %1</translation>
    </message>
    <message>
        <source>Records: %1</source>
        <translation>Datensätze: %1</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Import Transactions...</source>
        <translation>Transaktionen &amp;importieren...</translation>
    </message>
    <message>
        <source>Export &amp;Transactions...</source>
        <translation>Transaktionen e&amp;xportieren...</translation>
    </message>
    <message>
        <source>Export &amp;Holdings...</source>
        <translation>Bes&amp;tände exportieren...</translation>
    </message>
    <message>
        <source>Export Realized &amp;Gains...</source>
        <translation>Realisierte &amp;Gewinne exportieren...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Druck&amp;vorschau</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>Drucker &amp;einrichten...</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>Zuletzt geöffnete Datei</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Edit &amp;Alerts...</source>
        <translation>A&amp;larme bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Stock Split</source>
        <translation>Aktien&amp;split</translation>
    </message>
    <message>
        <source>S&amp;ymbol/Name Change</source>
        <translation>S&amp;ymbol-/Namensänderung</translation>
    </message>
    <message>
        <source>&amp;Group Sales</source>
        <translation>Verkäufe &amp;gruppieren</translation>
    </message>
    <message>
        <source>Portfolio &amp;Information</source>
        <translation>Portfolio-&amp;Informationen</translation>
    </message>
    <message>
        <source>&amp;Edit Database</source>
        <translation>&amp;Datenbank bearbeiten</translation>
    </message>
    <message>
        <source>E&amp;dit Stock Splits</source>
        <translation>Aktiensplits &amp;bearbeiten</translation>
    </message>
    <message>
        <source>Edit Preferences...</source>
        <translation>Einstellungen bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Transaction</source>
        <translation>&amp;Transaktion</translation>
    </message>
    <message>
        <source>&amp;Purchase Stock</source>
        <translation>Aktien &amp;kaufen</translation>
    </message>
    <message>
        <source>Receive &amp;Grant</source>
        <translation>Zuteilung &amp;erhalten</translation>
    </message>
    <message>
        <source>Purchase Grant &amp;Options</source>
        <translation>&amp;Optionen ausüben</translation>
    </message>
    <message>
        <source>&amp;Sell Stock</source>
        <translation>Aktien &amp;verkaufen</translation>
    </message>
    <message>
        <source>S&amp;ell Grant Options</source>
        <translation>O&amp;ptionen verkaufen</translation>
    </message>
    <message>
        <source>&amp;Record Dividend</source>
        <translation>&amp;Dividende erfassen</translation>
    </message>
    <message>
        <source>E&amp;xpire Unvested Options</source>
        <translation>Nicht ausübbare Optionen ver&amp;fallen lassen</translation>
    </message>
    <message>
        <source>&amp;Reports</source>
        <translation>Be&amp;richte</translation>
    </message>
    <message>
        <source>&amp;Overview</source>
        <translation>Ü&amp;bersicht</translation>
    </message>
    <message>
        <source>&amp;Summary</source>
        <translation>&amp;Zusammenfassung</translation>
    </message>
    <message>
        <source>&amp;Taxes</source>
        <translation>&amp;Steuern</translation>
    </message>
    <message>
        <source>&amp;Gains</source>
        <translation>&amp;Gewinne</translation>
    </message>
    <message>
        <source>&amp;Available</source>
        <translation>&amp;Verfügbar</translation>
    </message>
    <message>
        <source>&amp;Detailed Info</source>
        <translation>&amp;Detailinformationen</translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation>Ve&amp;rlauf</translation>
    </message>
    <message>
        <source>&amp;Performance...</source>
        <translation>&amp;Wertentwicklung...</translation>
    </message>
    <message>
        <source>Show Value</source>
        <translation>Wert anzeigen</translation>
    </message>
    <message>
        <source>Sh&amp;ow Chart</source>
        <translation>Diagr&amp;amm anzeigen</translation>
    </message>
    <message>
        <source>&amp;Price Update</source>
        <translation>&amp;Kursaktualisierung</translation>
    </message>
    <message>
        <source>&amp;Manual Update</source>
        <translation>&amp;Manuell aktualisieren</translation>
    </message>
    <message>
        <source>&amp;WEB Update</source>
        <translation>Aus dem &amp;Web aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About Velmora...</source>
        <translation>Ü&amp;ber Velmora...</translation>
    </message>
    <message>
        <source>%1[*] - %2</source>
        <translation>%1[*] - %2</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>No opens it read-only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open it read-only? Changes can then be saved only under another name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the portfolio under another name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No saves nothing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take the file over? Do so only if no other Velmora has it open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program after Velmora read it. Saving over it would lose that program&apos;s changes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation>Ü&amp;berschreiben</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>Save As keeps both; Reload drops the changes made here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Import Transactions</source>
        <translation>Transaktionen importieren</translation>
    </message>
    <message>
        <source>Transactions (*.csv *.qif *.ofx *.qfx)</source>
        <translation>Transaktionen (*.csv *.qif *.ofx *.qfx)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The CSV mappings could not be saved to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported %1 records. Undo takes them back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>Export Transactions</source>
        <translation>Transaktionen exportieren</translation>
    </message>
    <message>
        <source>Export Holdings</source>
        <translation>Bestände exportieren</translation>
    </message>
    <message>
        <source>Export Realized Gains</source>
        <translation>Realisierte Gewinne exportieren</translation>
    </message>
    <message>
        <source>Tax year:</source>
        <translation>Steuerjahr:</translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation>Rückgängig gemacht: %1</translation>
    </message>
    <message>
        <source>Redone: %1</source>
        <translation>Wiederholt: %1</translation>
    </message>
    <message>
        <source>Price history: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Holdings at the end of:</source>
        <translation>&amp;Bestand am Ende von:</translation>
    </message>
    <message>
        <source>Copied to the clipboard.</source>
        <translation>In die Zwischenablage kopiert.</translation>
    </message>
</context>
<context>
    <name>COptionDefDlg</name>
    <message>
        <source>Option Definitions</source>
        <translation>Optionsdefinitionen</translation>
    </message>
    <message>
        <source>Option Vesting Schedule Definitions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stock Option Types</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1YA - 100% vest on 1st Anniversary.<byte value="xd"/>
2YA - 50% vest on 1st anniversary, 100% on 2nd anniversary<byte value="xd"/>
3YA - 33% vest on 1st anniversary, 66% on 2nd annversary, 100% on 3rd.<byte value="xd"/>
4YA - 25% vest on 1st anniversary, 50% on 2nd annversary, 75% on 3rd anniversary, 100% on 4th.<byte value="xd"/>
<byte value="xd"/>
1YM - 1 year - 100% vest on first anniversary.<byte value="xd"/>
2YM - 2 year - 50% vest on first anniversary with monthly vesting thereafter to 100% on 2nd anniversary.<byte value="xd"/>
3YM - 3 year - 33% vest on first anniversary with monthly vesting thereafter to 100% on 3rd anniversary.<byte value="xd"/>
4YM - 4 year - 25% vest on first anniversary with monthly vesting thereafter to 100% on 4rd anniversary.<byte value="xd"/>
<byte value="xd"/>
12MM - Monthly vesting for 12 Months.<byte value="xd"/>
24MM - Monthly vesting for 24 Months.<byte value="xd"/>
36MM - Monthly vesting for 36 Months.<byte value="xd"/>
48MM - Monthly vesting for 48 Months.<byte value="xd"/>
<byte value="xd"/>
1YC - 1 year cliff - 100% vest on 1st anniversary.<byte value="xd"/>
2YC - 2 year cliff - 100% vest on 2nd anniversary.<byte value="xd"/>
3YC - 3 year cliff - 100% vest on 3rd anniversary.<byte value="xd"/>
4YC - 4 year cliff - 100% vest on 4th anniversary.<byte value="xd"/>
5YC - 5 year cliff - 100% vest on 5th anniversary.<byte value="xd"/>
<byte value="xd"/>
Other - Non-standard vesting schedule.  Refer to the original instrument of Grant for information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NQ     - Non-qualified stock option.<byte value="xd"/>
NQ/SAR - Nonqualified stock option/Stock Appreciation Rights.<byte value="xd"/>
ISO    - Incentive Stock Option.<byte value="xd"/>
KCO    - Key Contributor (Original)<byte value="xd"/>
KCR    - Key Contributor (Replacement)<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>COverviewDlg</name>
    <message>
        <source>Overview</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Company/Date       Shares        Price    Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>CPerformanceDlg</name>
    <message>
        <source>n/a</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Wertentwicklung</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Benchmark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Holding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Money-Weighted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time-Weighted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time-Weighted (Annual)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Returns of the holdings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>On %1 days a price was missing for more than %2 days: the last known price is carried forward.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No price history yet: holdings are valued at their last purchase or sale price. Fetched prices build the history day by day.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 records with a figure that is not a number are left out.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CPortfolioDlg</name>
    <message>
        <source>Potfolio Overview</source>
        <translation>Portfolio-Übersicht</translation>
    </message>
    <message>
        <source>Portfolio Owner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Portfolio Objective</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CPreferencesDlg</name>
    <message>
        <source>Edit Preferences</source>
        <translation>Einstellungen bearbeiten</translation>
    </message>
    <message>
        <source>Main Window Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation type="unfinished">Symbol</translation>
    </message>
    <message>
        <source>Records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pie Chart shows:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show by:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Month/Day/Year (US)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day/Month/Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web Update Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>American Stock Exchange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yahoo!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NASDAQ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quote Server:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Web Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 Minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 Minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10 Minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>60 Minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ungroup Options and Stock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Quote Sources</source>
        <translation>Kursquellen</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CPurchaseDlg</name>
    <message>
        <source>Direct Purchase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dividend Reinvestment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payroll Ded Investment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purchase</source>
        <translation>Kauf</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation type="unfinished">Symbol</translation>
    </message>
    <message>
        <source>Company Name</source>
        <translation type="unfinished">Firmenname</translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished">Datum</translation>
    </message>
    <message>
        <source>Number of shares</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purchase Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purchase Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the symbol of the stock bought.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the company name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the number of shares bought.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the purchase price.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CQuoteSourceDlg</name>
    <message>
        <source>Quote Source</source>
        <translation>Kursquelle</translation>
    </message>
    <message>
        <source>Request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>As held</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X-Api-Key: your key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{symbol}: one symbol a request;
{symbols}: several, joined by the separator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Se&amp;parator:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Batch size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbol &amp;case:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;refix:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Su&amp;ffix:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Overrides:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One a line: HELD=THEIRS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Headers:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One a line: Name: value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Least seconds between requests:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First line names the columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>empty when the answer is about one symbol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>POSIX extended; {symbol} stands for the symbol;
the fields below are group numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answer &amp;format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results &amp;array:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pa&amp;ttern:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;ymbol:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pr&amp;ice:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ti&amp;me:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;hange:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre&amp;vious close:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;urrency:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daily History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>empty when the source has none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>column, or pointer to an array</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History a&amp;ddress:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{symbol}; {from}, {to}: seconds since 1970;
{fromDate}, {toDate}: YYYYMMDD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History f&amp;ormat:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dat&amp;e field:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lose field:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready-made definitions cannot be changed; copy one to change it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each field is a column: its name in the first line,
or its number counted from 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>column name or number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each field is a JSON pointer such as /quote/price;
{symbol} stands for the symbol. With a results
array, the pointers are taken within each result.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON pointer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each field is a group number of the pattern.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>group number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, or empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>group number; 1 when empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The override &quot;%1&quot; is no line HELD=THEIRS, such as BRK-B=BRK.B.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The symbol %1 is overridden twice.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The header &quot;%1&quot; is no line &quot;Name: value&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CQuoteSourcesPage</name>
    <message>
        <source>(built in)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(ready-made)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(yours)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Neu...</translation>
    </message>
    <message>
        <source>&amp;Copy...</source>
        <translation>&amp;Kopieren...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Use</source>
        <translation>Ver&amp;wenden</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t Use</source>
        <translation>Nicht verwen&amp;den</translation>
    </message>
    <message>
        <source>U&amp;p</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>Do&amp;wn</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Testen</translation>
    </message>
    <message>
        <source>Select a source and press Test to see what it answers for the symbol.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sources:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>As&amp;k in this order:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;ymbol:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No source is asked for prices. Select a source in the list of Quote Sources and press Use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1  (no such source)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the source &quot;%1&quot;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is no longer asked for prices either.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a symbol to ask the source for.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>St&amp;op</source>
        <translation>St&amp;opp</translation>
    </message>
    <message>
        <source>Testing %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped before the answer came.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CQuoteUpdateDlg</name>
    <message>
        <source>No History (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History: %1 closes from %2 to %3 (%4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, not kept: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Fetch History</source>
        <translation>Verlauf abrufen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Quote Price</source>
        <translation>Kurse</translation>
    </message>
    <message>
        <source>Fetch the daily closes of the selected symbol, or of every symbol held, into the price history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get Current Market Value*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*Quotes are delayed 15 to 20 minutes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price history not kept: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbol	Old Mktvalue	Current MktValue</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CRecGrantDlg</name>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receive Option Grant</source>
        <translation>Optionszuteilung erhalten</translation>
    </message>
    <message>
        <source>Definitions</source>
        <translation>Definitionen</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation type="unfinished">Symbol</translation>
    </message>
    <message>
        <source>Company Name</source>
        <translation type="unfinished">Firmenname</translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished">Datum</translation>
    </message>
    <message>
        <source>Number of shares</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strike Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vesting Schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grant ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purchase Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the symbol of the grant.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the company name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the number of shares granted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the strike price.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a vesting schedule.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the type of the options.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CRemoveItDlg</name>
    <message>
        <source>YES</source>
        <translation>JA</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NEIN</translation>
    </message>
    <message>
        <source>This will remove any sales associated with this purchase.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you still wish to continue?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSaleCustomDlg</name>
    <message>
        <source>Sale Custom</source>
        <translation>Verkauf nach Posten</translation>
    </message>
    <message>
        <source>Date         Available       P.Price   Shares Sold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Shares</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commit</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>  Sell
Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Sell Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sell</source>
        <translation>Verkaufen</translation>
    </message>
    <message>
        <source>That is more than the lot holds or than is left to sell.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place every share of the sale on the lots first.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSaleDlg</name>
    <message>
        <source>What Each Method Realizes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sale</source>
        <translation>Verkauf</translation>
    </message>
    <message>
        <source>Sale Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sale Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of shares</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sell Which</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a symbol and enter the shares and the price.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the symbol to sell.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the number of shares sold.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the sale price.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only %1 shares are available to sell.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CStockSplitDlg</name>
    <message>
        <source>Stock Split</source>
        <translation>Aktiensplit</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation type="unfinished">Symbol</translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished">Datum</translation>
    </message>
    <message>
        <source>Split Ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the Stock Symbol, and then the split ratio (i.e. 2 for 1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSummaryDlg</name>
    <message>
        <source>Sort by Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group by Purchase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group Sales</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sell Balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Zusammenfassung</translation>
    </message>
    <message>
        <source>Display Style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summary information for a given company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a symbol from the following list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Market Price :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished">Datum</translation>
    </message>
    <message>
        <source>Shares</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mkt Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shares Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>% Gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>$ Gain</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSymbolChangeDlg</name>
    <message>
        <source>Symbol and Name Change</source>
        <translation>Symbol- und Namensänderung</translation>
    </message>
    <message>
        <source>Old Symbol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old Company Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Symbol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Company Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the old symbol and then enter the new symbol and company name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the old symbol and enter the new symbol and company name.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTaxDlg</name>
    <message>
        <source>Group Sales</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deduct Commission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>CSV exportieren...</translation>
    </message>
    <message>
        <source>Tax Report</source>
        <translation>Steuerbericht</translation>
    </message>
    <message>
        <source>Tax Reporting Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Year:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sale Date  # Shares   Company Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purchase Date         Purchase Cost    Sale Value   Gain/Loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
</context>
<context>
    <name>CValueDlg</name>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Commit</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>Berechnen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Enter Market Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Current Market Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbol     Shares   MktValue     Subtotal  Percent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the price as a number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The price must be between 0 and %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a number between 0 and 3000.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CXListCtrl</name>
    <message>
        <source>There are no items to show in this view.</source>
        <translation>In dieser Ansicht gibt es keine Einträge.</translation>
    </message>
</context>
<context>
    <name>CommandPrompts</name>
    <message>
        <source>Start a new portfolio</source>
        <translation>Ein neues Portfolio beginnen</translation>
    </message>
    <message>
        <source>Open a portfolio file</source>
        <translation>Eine Portfolio-Datei öffnen</translation>
    </message>
    <message>
        <source>Save the portfolio</source>
        <translation>Das Portfolio speichern</translation>
    </message>
    <message>
        <source>Save the portfolio under a new name</source>
        <translation>Das Portfolio unter einem neuen Namen speichern</translation>
    </message>
    <message>
        <source>Record the transactions of a CSV, OFX, QFX or QIF file, after a preview</source>
        <translation>Die Transaktionen einer CSV-, OFX-, QFX- oder QIF-Datei nach einer Vorschau erfassen</translation>
    </message>
    <message>
        <source>Write every transaction to a CSV file</source>
        <translation>Alle Transaktionen in eine CSV-Datei schreiben</translation>
    </message>
    <message>
        <source>Write the holdings of a day to a CSV file</source>
        <translation>Die Bestände eines Tages in eine CSV-Datei schreiben</translation>
    </message>
    <message>
        <source>Write the realized gains of a tax year to a CSV file</source>
        <translation>Die realisierten Gewinne eines Steuerjahres in eine CSV-Datei schreiben</translation>
    </message>
    <message>
        <source>Print the portfolio view</source>
        <translation>Die Portfolio-Ansicht drucken</translation>
    </message>
    <message>
        <source>Show the portfolio view as it will be printed</source>
        <translation>Die Portfolio-Ansicht so zeigen, wie sie gedruckt wird</translation>
    </message>
    <message>
        <source>Choose the printer and the page</source>
        <translation>Drucker und Seite wählen</translation>
    </message>
    <message>
        <source>Open this document</source>
        <translation>Dieses Dokument öffnen</translation>
    </message>
    <message>
        <source>Quit Velmora; a changed portfolio is offered for saving</source>
        <translation>Velmora beenden; ein geändertes Portfolio wird zum Speichern angeboten</translation>
    </message>
    <message>
        <source>Undo the last change</source>
        <translation>Die letzte Änderung rückgängig machen</translation>
    </message>
    <message>
        <source>Do again what was undone</source>
        <translation>Das Rückgängiggemachte wiederholen</translation>
    </message>
    <message>
        <source>Cut the selection to the clipboard</source>
        <translation>Die Auswahl in die Zwischenablage ausschneiden</translation>
    </message>
    <message>
        <source>Copy the selection to the clipboard</source>
        <translation>Die Auswahl in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Paste the clipboard</source>
        <translation>Die Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>Set the prices at which a symbol raises an alert</source>
        <translation>Die Kurse festlegen, bei denen ein Symbol einen Alarm auslöst</translation>
    </message>
    <message>
        <source>Record a stock split</source>
        <translation>Einen Aktiensplit erfassen</translation>
    </message>
    <message>
        <source>Record a new symbol or company name</source>
        <translation>Ein neues Symbol oder einen neuen Firmennamen erfassen</translation>
    </message>
    <message>
        <source>Group the sales of a day</source>
        <translation>Die Verkäufe eines Tages gruppieren</translation>
    </message>
    <message>
        <source>Name the portfolio&apos;s owner and its objective</source>
        <translation>Eigentümer und Ziel des Portfolios angeben</translation>
    </message>
    <message>
        <source>Change or delete recorded purchases, sales and dividends</source>
        <translation>Erfasste Käufe, Verkäufe und Dividenden ändern oder löschen</translation>
    </message>
    <message>
        <source>Change recorded stock splits</source>
        <translation>Erfasste Aktiensplits ändern</translation>
    </message>
    <message>
        <source>Change the program&apos;s preferences</source>
        <translation>Die Einstellungen des Programms ändern</translation>
    </message>
    <message>
        <source>Record a purchase of shares</source>
        <translation>Einen Aktienkauf erfassen</translation>
    </message>
    <message>
        <source>Record an employee option grant</source>
        <translation>Eine Mitarbeiter-Optionszuteilung erfassen</translation>
    </message>
    <message>
        <source>Exercise the options of a grant</source>
        <translation>Die Optionen einer Zuteilung ausüben</translation>
    </message>
    <message>
        <source>Record a sale of shares</source>
        <translation>Einen Aktienverkauf erfassen</translation>
    </message>
    <message>
        <source>Sell the options of a grant</source>
        <translation>Die Optionen einer Zuteilung verkaufen</translation>
    </message>
    <message>
        <source>Record a dividend in cash or in shares</source>
        <translation>Eine Dividende in bar oder in Aktien erfassen</translation>
    </message>
    <message>
        <source>End the options of a grant that will not vest</source>
        <translation>Die Optionen einer Zuteilung beenden, die nicht unverfallbar werden</translation>
    </message>
    <message>
        <source>Every symbol&apos;s purchases and sales</source>
        <translation>Käufe und Verkäufe jedes Symbols</translation>
    </message>
    <message>
        <source>The purchases, sales and dividends of one symbol</source>
        <translation>Käufe, Verkäufe und Dividenden eines Symbols</translation>
    </message>
    <message>
        <source>The sales of a tax year and their gains</source>
        <translation>Die Verkäufe eines Steuerjahres und ihre Gewinne</translation>
    </message>
    <message>
        <source>The gains and losses of every symbol</source>
        <translation>Gewinne und Verluste jedes Symbols</translation>
    </message>
    <message>
        <source>The lots that still hold shares</source>
        <translation>Die Posten, die noch Aktien halten</translation>
    </message>
    <message>
        <source>Every lot with its sales</source>
        <translation>Jeder Posten mit seinen Verkäufen</translation>
    </message>
    <message>
        <source>The purchases and sales of recent days</source>
        <translation>Die Käufe und Verkäufe der letzten Tage</translation>
    </message>
    <message>
        <source>The portfolio&apos;s value and returns over time</source>
        <translation>Wert und Renditen des Portfolios im Zeitverlauf</translation>
    </message>
    <message>
        <source>Show or hide the portfolio&apos;s value</source>
        <translation>Den Wert des Portfolios zeigen oder verbergen</translation>
    </message>
    <message>
        <source>Show or hide the chart of the day&apos;s value</source>
        <translation>Das Diagramm des Tageswerts zeigen oder verbergen</translation>
    </message>
    <message>
        <source>Type in current prices</source>
        <translation>Aktuelle Kurse eingeben</translation>
    </message>
    <message>
        <source>Fetch current prices from the quote sources</source>
        <translation>Aktuelle Kurse von den Kursquellen abrufen</translation>
    </message>
    <message>
        <source>Show the program&apos;s version and licence</source>
        <translation>Version und Lizenz des Programms anzeigen</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Suchen:</translation>
    </message>
</context>
<context>
    <name>FormFields</name>
    <message>
        <source>%1 must be between %2 and %3.</source>
        <translation>%1 muss zwischen %2 und %3 liegen.</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Select a Symbol</source>
        <translation>Symbol wählen</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Company Name</source>
        <translation>Firmenname</translation>
    </message>
    <message>
        <source>Shares Available</source>
        <translation>Verfügbare Aktien</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Please enter a number.</source>
        <translation>Bitte eine Zahl eingeben.</translation>
    </message>
</context>
<context>
    <name>PerformanceChart</name>
    <message>
        <source>Value and invested capital</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last day: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1  Value %2  Invested %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No values in this period.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invested</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>  Dividends %1</source>
        <translation>  Dividenden %1</translation>
    </message>
    <message>
        <source>  (price carried forward)</source>
        <translation>  (Kurs fortgeschrieben)</translation>
    </message>
    <message>
        <source>Price carried forward</source>
        <translation>Kurs fortgeschrieben</translation>
    </message>
    <message>
        <source>Dividends</source>
        <translation>Dividenden</translation>
    </message>
</context>
<context>
    <name>ReportPrintCommands</name>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>Print Preview...</source>
        <translation>Druckvorschau...</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
</context>
<context>
    <name>ReportUi</name>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>The file could not be written: %1</source>
        <translation>Die Datei konnte nicht geschrieben werden: %1</translation>
    </message>
</context>
<context>
    <name>SalePreviewTable</name>
    <message>
        <source>Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lots Taken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proceeds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short-Term Gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Long-Term Gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wash Sale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What each method realizes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 from %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 shares bought %2 at %3: gain %4, %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>long term</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>short term</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 shares bought %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 disallowed: replaced by %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 disallowed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>The file as it was is kept as %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ViewPainter</name>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Value :
Realized Gain :
Potential Gain :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
