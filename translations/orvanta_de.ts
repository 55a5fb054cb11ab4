<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FileActions</name>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>Log to File</source>
        <translation>Protokoll in Datei</translation>
    </message>
    <message>
        <source>Log files (*.log);;Text files (*.txt)</source>
        <translation>Protokolldateien (*.log);;Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>Save Log As</source>
        <translation>Protokoll speichern unter</translation>
    </message>
    <message>
        <source>Export History</source>
        <translation>Verlauf exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>Back Up to File</source>
        <translation>In Datei sichern</translation>
    </message>
    <message>
        <source>EEPROM images (*.bin)</source>
        <translation>EEPROM-Abbilder (*.bin)</translation>
    </message>
    <message>
        <source>Restore from File</source>
        <translation>Aus Datei wiederherstellen</translation>
    </message>
    <message>
        <source>Export Card List</source>
        <translation>Kartenliste exportieren</translation>
    </message>
    <message>
        <source>Import Card List</source>
        <translation>Kartenliste importieren</translation>
    </message>
</context>
<context>
    <name>Form_Access_Control</name>
    <message>
        <source>Orvanta - Access Control Configuration</source>
        <translation>Orvanta - Konfiguration der Zutrittskontrolle</translation>
    </message>
    <message>
        <source>Card %1</source>
        <translation>Karte %1</translation>
    </message>
    <message>
        <source>All Cards</source>
        <translation>Alle Karten</translation>
    </message>
    <message>
        <source>Default Text active</source>
        <translation>Standardtext aktiv</translation>
    </message>
    <message>
        <source>User Text active</source>
        <translation>Benutzertext aktiv</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>Back Up to File...</source>
        <translation>In Datei sichern...</translation>
    </message>
    <message>
        <source>Restore from File...</source>
        <translation>Aus Datei wiederherstellen...</translation>
    </message>
    <message>
        <source>Export Card List...</source>
        <translation>Kartenliste exportieren...</translation>
    </message>
    <message>
        <source>Import Card List...</source>
        <translation>Kartenliste importieren...</translation>
    </message>
    <message>
        <source>Reading the EEPROM failed at address %1; nothing was saved.</source>
        <translation>Das Lesen des EEPROMs ist bei Adresse %1 fehlgeschlagen; es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>Saving the backup failed: </source>
        <translation>Das Speichern der Sicherung ist fehlgeschlagen: </translation>
    </message>
    <message>
        <source>Reading the EEPROM failed at address %1; nothing was written.</source>
        <translation>Das Lesen des EEPROMs ist bei Adresse %1 fehlgeschlagen; es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The reader already holds this backup.</source>
        <translation>Das Lesegerät enthält diese Sicherung bereits.</translation>
    </message>
    <message>
        <source>%1 of the %2 bytes differ from the reader&apos;s contents. Write them?</source>
        <translation>%1 der %2 Bytes weichen vom Inhalt des Lesegeräts ab. Sollen sie geschrieben werden?</translation>
    </message>
    <message>
        <source>The backup file changed after it was chosen; nothing was written.</source>
        <translation>Die Sicherungsdatei wurde nach der Auswahl verändert; es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Writing address %1 failed; the restore stopped there and left the rest as it was.</source>
        <translation>Das Schreiben von Adresse %1 ist fehlgeschlagen; die Wiederherstellung wurde dort abgebrochen, der Rest blieb unverändert.</translation>
    </message>
    <message>
        <source>Exporting the card list failed: </source>
        <translation>Der Export der Kartenliste ist fehlgeschlagen: </translation>
    </message>
    <message>
        <source>Opening the card list failed: </source>
        <translation>Das Öffnen der Kartenliste ist fehlgeschlagen: </translation>
    </message>
    <message>
        <source>Line %1, column %2</source>
        <translation>Zeile %1, Spalte %2</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>%1 of the card list: %2; nothing was imported.</source>
        <translation>%1 der Kartenliste: %2; es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The card list is empty. Importing it removes %1 from the reader. Import it?</source>
        <translation>Die Kartenliste ist leer. Der Import entfernt %1 aus dem Lesegerät. Trotzdem importieren?</translation>
    </message>
    <message>
        <source>Importing this card list removes %1 from the reader. Import it?</source>
        <translation>Der Import dieser Kartenliste entfernt %1 aus dem Lesegerät. Trotzdem importieren?</translation>
    </message>
    <message>
        <source> Step 1 - Add your Card(s) to RFID-Reader UID List</source>
        <translation> Schritt 1 - Karte(n) zur UID-Liste des RFID-Lesegeräts hinzufügen</translation>
    </message>
    <message>
        <source> Step 2 - Define LC-Display Content</source>
        <translation> Schritt 2 - Inhalt des LC-Displays festlegen</translation>
    </message>
    <message>
        <source> Step 3 -  Activate  the Access Control Mode permanently </source>
        <translation> Schritt 3 -  Zutrittskontrollmodus dauerhaft  aktivieren </translation>
    </message>
    <message>
        <source>RFID-Reader: Card UID List</source>
        <translation>RFID-Lesegerät: UID-Liste der Karten</translation>
    </message>
    <message>
        <source>Add Card</source>
        <translation>Karte hinzufügen</translation>
    </message>
    <message>
        <source>Reads and adds the card UID to the  RFID-Reader UID List</source>
        <translation>Liest die UID der Karte und fügt sie zur UID-Liste des RFID-Lesegeräts hinzu</translation>
    </message>
    <message>
        <source>Remove Card from UID List</source>
        <translation>Karte aus der UID-Liste entfernen</translation>
    </message>
    <message>
        <source>Remove Card</source>
        <translation>Karte entfernen</translation>
    </message>
    <message>
        <source>Remove card from the RFID-Reader UID List</source>
        <translation>Karte aus der UID-Liste des RFID-Lesegeräts entfernen</translation>
    </message>
    <message>
        <source>RFID-Reader Configuration Data</source>
        <translation>Konfigurationsdaten des RFID-Lesegeräts</translation>
    </message>
    <message>
        <source>RFID-Reader Configuration EEPROM Access</source>
        <translation>Zugriff auf das Konfigurations-EEPROM des RFID-Lesegeräts</translation>
    </message>
    <message>
        <source>READ </source>
        <translation>LESEN </translation>
    </message>
    <message>
        <source>Read configuration Data from the RFID-Reader EEPROM</source>
        <translation>Konfigurationsdaten aus dem EEPROM des RFID-Lesegeräts lesen</translation>
    </message>
    <message>
        <source>LCD Line %1</source>
        <translation>LCD-Zeile %1</translation>
    </message>
    <message>
        <source>User defined LCD Text</source>
        <translation>Benutzerdefinierter LCD-Text</translation>
    </message>
    <message>
        <source>, LCD Line %1</source>
        <translation>, LCD-Zeile %1</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Clear PC Display - no interaction with the RFID-Reader</source>
        <translation>Anzeige am PC leeren - ohne Zugriff auf das RFID-Lesegerät</translation>
    </message>
    <message>
        <source>Default Text</source>
        <translation>Standardtext</translation>
    </message>
    <message>
        <source>Activate Reader default Text</source>
        <translation>Standardtext des Lesegeräts aktivieren</translation>
    </message>
    <message>
        <source>Write to EE</source>
        <translation>In EE schreiben</translation>
    </message>
    <message>
        <source>Write user defined LCD text to RFID-Reader EEPROM</source>
        <translation>Benutzerdefinierten LCD-Text in das EEPROM des RFID-Lesegeräts schreiben</translation>
    </message>
    <message>
        <source>RFID-Reader: Access Control Mode</source>
        <translation>RFID-Lesegerät: Zutrittskontrollmodus</translation>
    </message>
    <message>
        <source>Status Mode</source>
        <translation>Status Modus</translation>
    </message>
    <message>
        <source>More Info</source>
        <translation>Weitere Infos</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Deaktivieren</translation>
    </message>
    <message>
        <source>Deactivate the Access Control Mode permanently </source>
        <translation>Zutrittskontrollmodus dauerhaft deaktivieren </translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Activate the Access Control Mode permanently </source>
        <translation>Zutrittskontrollmodus dauerhaft aktivieren </translation>
    </message>
    <message>
        <source>User defined LC-Display content: Card Polling</source>
        <translation>Benutzerdefinierter Inhalt des LC-Displays: Kartenabfrage</translation>
    </message>
    <message>
        <source>User defined LC-Display content: Unauthorized Card detected</source>
        <translation>Benutzerdefinierter Inhalt des LC-Displays: Nicht berechtigte Karte erkannt</translation>
    </message>
    <message>
        <source>User defined LC-Display content: Authorized Card detected</source>
        <translation>Benutzerdefinierter Inhalt des LC-Displays: Berechtigte Karte erkannt</translation>
    </message>
    <message>
        <source>The RFID-Reader supports a stand alone Access Control Demo.</source>
        <translation>Das RFID-Lesegerät enthält eine eigenständige Zutrittskontroll-Demo.</translation>
    </message>
    <message>
        <source>The RFID-Reader is able to store a list of 10 UID Card numbers</source>
        <translation>Das RFID-Lesegerät kann eine Liste von 10 Karten-UIDs</translation>
    </message>
    <message>
        <source>within the Reader EEPROM. The Reader software simply compares</source>
        <translation>in seinem EEPROM speichern. Die Software des Lesegeräts vergleicht</translation>
    </message>
    <message>
        <source>the card UID of a current active card with the UID list.</source>
        <translation>die UID der gerade aktiven Karte mit dieser UID-Liste.</translation>
    </message>
    <message>
        <source>A card with a valid UID activates the open collector output.</source>
        <translation>Eine Karte mit gültiger UID schaltet den Open-Collector-Ausgang.</translation>
    </message>
    <message>
        <source>The configuration dialog supports user defined LC-display messages.</source>
        <translation>Im Konfigurationsdialog lassen sich eigene Meldungen für das LC-Display festlegen.</translation>
    </message>
    <message>
        <source>For RFID-Reader stand-alone operation it is possible to activate the </source>
        <translation>Für den eigenständigen Betrieb des RFID-Lesegeräts lässt sich der </translation>
    </message>
    <message>
        <source>Access Control Mode permanently.</source>
        <translation>Zutrittskontrollmodus dauerhaft aktivieren.</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>The card list could not be read completely. Press READ before changing it.</source>
        <translation>Die Kartenliste konnte nicht vollständig gelesen werden. Vor einer Änderung LESEN drücken.</translation>
    </message>
    <message>
        <source>Max number of Cards!</source>
        <translation>Maximale Anzahl an Karten erreicht!</translation>
    </message>
    <message>
        <source>Please present a card!</source>
        <translation>Bitte eine Karte auflegen!</translation>
    </message>
    <message>
        <source>Writing the UID list to the reader failed.</source>
        <translation>Das Schreiben der UID-Liste in das Lesegerät ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Opening the backup failed: </source>
        <translation>Das Öffnen der Sicherung ist fehlgeschlagen: </translation>
    </message>
    <message>
        <source>The file holds %1 bytes, a backup %2; nothing was written.</source>
        <translation>Die Datei enthält %1 Bytes, eine Sicherung %2; es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>1 card</source>
        <translation>1 Karte</translation>
    </message>
    <message>
        <source>%1 cards</source>
        <translation>%1 Karten</translation>
    </message>
</context>
<context>
    <name>Form_Info</name>
    <message>
        <source>Version 2.0</source>
        <translation>Version 2.0</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About Orvanta</source>
        <translation>Über Orvanta</translation>
    </message>
</context>
<context>
    <name>Form_MifareUltraLight</name>
    <message>
        <source>HF Reset</source>
        <translation>HF-Reset</translation>
    </message>
    <message>
        <source>REQA</source>
        <translation>REQA</translation>
    </message>
    <message>
        <source>WUPA</source>
        <translation>WUPA</translation>
    </message>
    <message>
        <source>Anticollision 1</source>
        <translation>Antikollision 1</translation>
    </message>
    <message>
        <source>Select 1</source>
        <translation>Select 1</translation>
    </message>
    <message>
        <source>Anticollision 2</source>
        <translation>Antikollision 2</translation>
    </message>
    <message>
        <source>Select 2</source>
        <translation>Select 2</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>Halt</translation>
    </message>
    <message>
        <source>Activate Card</source>
        <translation>Karte aktivieren</translation>
    </message>
    <message>
        <source>UID is not complete</source>
        <translation>UID ist nicht vollständig</translation>
    </message>
    <message>
        <source>Activate Card (REQA-AC-SEL)</source>
        <translation>Karte aktivieren (REQA-AC-SEL)</translation>
    </message>
    <message>
        <source>  &lt;- Card with UID: </source>
        <translation>  &lt;- Karte mit UID: </translation>
    </message>
    <message>
        <source> activated<byte value="xd"/>
</source>
        <translation> aktiviert<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Orvanta - Mifare Ultra Light</source>
        <translation>Orvanta - Mifare Ultra Light</translation>
    </message>
    <message>
        <source>ISO/IEC14443-3  Card Activation</source>
        <translation>ISO/IEC14443-3  Kartenaktivierung</translation>
    </message>
    <message>
        <source>Card Activation</source>
        <translation>Kartenaktivierung</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Ultra Light Read (16 Byte)</source>
        <translation>Ultra Light lesen (16 Byte)</translation>
    </message>
    <message>
        <source>Ultra Light Write (4 Byte)</source>
        <translation>Ultra Light schreiben (4 Byte)</translation>
    </message>
    <message>
        <source>Card Type</source>
        <translation>Kartentyp</translation>
    </message>
    <message>
        <source>Card UID</source>
        <translation>Karten-UID</translation>
    </message>
    <message>
        <source>ATQA</source>
        <translation>ATQA</translation>
    </message>
    <message>
        <source>SAK</source>
        <translation>SAK</translation>
    </message>
    <message>
        <source>Read page</source>
        <translation>Seite lesen</translation>
    </message>
    <message>
        <source>Page 0 .. 15</source>
        <translation>Seite 0 .. 15</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lesen</translation>
    </message>
    <message>
        <source>Read All</source>
        <translation>Alle lesen</translation>
    </message>
    <message>
        <source>HEX</source>
        <translation>HEX</translation>
    </message>
    <message>
        <source>Byte 0</source>
        <translation>Byte 0</translation>
    </message>
    <message>
        <source>HEX Byte %1</source>
        <translation>HEX-Byte %1</translation>
    </message>
    <message>
        <source>ASCII</source>
        <translation>ASCII</translation>
    </message>
    <message>
        <source>Write page</source>
        <translation>Seite schreiben</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>  &lt;- Data: </source>
        <translation>  &lt;- Daten: </translation>
    </message>
    <message>
        <source>Write Page %1  &lt;- Error: invalid hex in Byte %2<byte value="xd"/>
</source>
        <translation>Seite %1 schreiben  &lt;- Fehler: ungültige Hex-Ziffern in Byte %2<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Do you really want to write the LOCK bytes?</source>
        <translation>Sollen die LOCK-Bytes wirklich geschrieben werden?</translation>
    </message>
    <message>
        <source>Do you really want to write the OPT?</source>
        <translation>Soll die OTP-Seite wirklich geschrieben werden?</translation>
    </message>
    <message>
        <source>Write Page </source>
        <translation>Schreibe Seite </translation>
    </message>
    <message>
        <source>(Data: 0x</source>
        <translation>(Daten: 0x</translation>
    </message>
    <message>
        <source> USB Communication</source>
        <translation> USB-Kommunikation</translation>
    </message>
    <message>
        <source> Incorrect Serial Frame</source>
        <translation> Fehlerhafter serieller Rahmen</translation>
    </message>
    <message>
        <source> No Card present</source>
        <translation> Keine Karte vorhanden</translation>
    </message>
    <message>
        <source>  &lt;- Error: 0x</source>
        <translation>  &lt;- Fehler: 0x</translation>
    </message>
    <message>
        <source>Page 0 (Serial Number)</source>
        <translation>Seite 0 (Seriennummer)</translation>
    </message>
    <message>
        <source>Page 1 (Serial Number)</source>
        <translation>Seite 1 (Seriennummer)</translation>
    </message>
    <message>
        <source>Page 2 (Internal/Lock)</source>
        <translation>Seite 2 (Intern/Sperre)</translation>
    </message>
    <message>
        <source>Page 3 (OTP)</source>
        <translation>Seite 3 (OTP)</translation>
    </message>
    <message>
        <source>Page %1 (Data)</source>
        <translation>Seite %1 (Daten)</translation>
    </message>
    <message>
        <source>Read Page 13 to 15; 0  </source>
        <translation>Seiten 13 bis 15; 0 lesen</translation>
    </message>
    <message>
        <source>Read Page 14, 15; 0, 1 </source>
        <translation>Seiten 14, 15; 0, 1 lesen</translation>
    </message>
    <message>
        <source>Read Page 15, 0 to 2   </source>
        <translation>Seiten 15, 0 bis 2 lesen</translation>
    </message>
    <message>
        <source>Read Page %1 to %2</source>
        <translation>Seiten %1 bis %2 lesen</translation>
    </message>
</context>
<context>
    <name>Form_ShowCards</name>
    <message>
        <source>ISO14443 Card Polling</source>
        <translation>ISO14443-Kartenabfrage</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Cards in the field</source>
        <translation>Karten im Feld</translation>
    </message>
    <message>
        <source>Orvanta - Show Cards</source>
        <translation>Orvanta - Karten anzeigen</translation>
    </message>
    <message>
        <source>Card history</source>
        <translation>Kartenverlauf</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>Karten</translation>
    </message>
    <message>
        <source>Export History...</source>
        <translation>Verlauf exportieren...</translation>
    </message>
    <message>
        <source>Clear History</source>
        <translation>Verlauf leeren</translation>
    </message>
    <message>
        <source>Copy UID</source>
        <translation>UID kopieren</translation>
    </message>
    <message>
        <source>Add to Reader List</source>
        <translation>Zur Liste des Lesegeräts hinzufügen</translation>
    </message>
    <message>
        <source>Added to the reader&apos;s UID list: %1, already listed: %2.</source>
        <translation>Zur UID-Liste des Lesegeräts hinzugefügt: %1, bereits enthalten: %2.</translation>
    </message>
    <message>
        <source>The card list could not be read completely. Nothing was added.</source>
        <translation>Die Kartenliste konnte nicht vollständig gelesen werden. Es wurde nichts hinzugefügt.</translation>
    </message>
    <message>
        <source>Max number of Cards!</source>
        <translation>Maximale Anzahl an Karten erreicht!</translation>
    </message>
    <message>
        <source>Writing the UID list to the reader failed.</source>
        <translation>Das Schreiben der UID-Liste in das Lesegerät ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The history holds at most %1 cards: the oldest %2 make room for new ones at a time.</source>
        <translation>Der Verlauf fasst höchstens %1 Karten: Die ältesten %2 machen jeweils Platz für neue.</translation>
    </message>
    <message>
        <source>Exporting the history failed: </source>
        <translation>Der Export des Verlaufs ist fehlgeschlagen: </translation>
    </message>
</context>
<context>
    <name>Form_Terminal</name>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Orvanta - Terminal</source>
        <translation>Orvanta - Terminal</translation>
    </message>
    <message>
        <source>Terminal log stopped: %1</source>
        <translation>Terminal-Protokoll beendet: %1</translation>
    </message>
</context>
<context>
    <name>HistoryTableModel</name>
    <message>
        <source>Times seen</source>
        <translation>Gesehen</translation>
    </message>
    <message>
        <source>new</source>
        <translation>neu</translation>
    </message>
    <message>
        <source>UID</source>
        <translation>UID</translation>
    </message>
    <message>
        <source>Card type</source>
        <translation>Kartentyp</translation>
    </message>
    <message>
        <source>First seen</source>
        <translation>Zuerst gesehen</translation>
    </message>
    <message>
        <source>Last seen</source>
        <translation>Zuletzt gesehen</translation>
    </message>
</context>
<context>
    <name>MDIForm_main</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>MF RC522 Reader</source>
        <translation>MF-RC522-Lesegerät</translation>
    </message>
    <message>
        <source>Open Interface</source>
        <translation>Schnittstelle öffnen</translation>
    </message>
    <message>
        <source>Close Interface</source>
        <translation>Schnittstelle schließen</translation>
    </message>
    <message>
        <source>Choose Port...</source>
        <translation>Anschluss wählen...</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Black Background</source>
        <translation>Schwarzer Hintergrund</translation>
    </message>
    <message>
        <source>ASCII</source>
        <translation>ASCII</translation>
    </message>
    <message>
        <source>HEX</source>
        <translation>HEX</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Log to File...</source>
        <translation>Protokoll in Datei...</translation>
    </message>
    <message>
        <source>Timestamps</source>
        <translation>Zeitstempel</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Serial Communication Debug</source>
        <translation>Serielle Kommunikation protokollieren</translation>
    </message>
    <message>
        <source>Save Log As...</source>
        <translation>Protokoll speichern unter...</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Mifare UltraLight</source>
        <translation>Mifare UltraLight</translation>
    </message>
    <message>
        <source>Show All Cards</source>
        <translation>Alle Karten anzeigen</translation>
    </message>
    <message>
        <source>Access Control</source>
        <translation>Zutrittskontrolle</translation>
    </message>
    <message>
        <source>Card Memory</source>
        <translation>Kartenspeicher</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>  Reader Connected  </source>
        <translation>  Lesegerät verbunden  </translation>
    </message>
    <message>
        <source>Open Reader Port Failed</source>
        <translation>Öffnen des Lesegeräte-Anschlusses fehlgeschlagen</translation>
    </message>
    <message>
        <source>The reader port</source>
        <translation>Der Anschluss des Lesegeräts</translation>
    </message>
    <message>
        <source>%1 opened, but setting up its line failed (status %2).</source>
        <translation>%1 wurde geöffnet, aber das Einrichten der Leitung ist fehlgeschlagen (Status %2).</translation>
    </message>
    <message>
        <source>Reader disconnected</source>
        <translation>Lesegerät getrennt</translation>
    </message>
    <message>
        <source>Reader connected again</source>
        <translation>Lesegerät wieder verbunden</translation>
    </message>
    <message>
        <source>Close Reader Port Failed</source>
        <translation>Schließen des Lesegeräte-Anschlusses fehlgeschlagen</translation>
    </message>
    <message>
        <source>Terminal log not started: %1</source>
        <translation>Terminal-Protokoll nicht gestartet: %1</translation>
    </message>
    <message>
        <source>The log was not saved: %1</source>
        <translation>Das Protokoll wurde nicht gespeichert: %1</translation>
    </message>
</context>
<context>
    <name>PortDialog</name>
    <message>
        <source>Choose Port</source>
        <translation>Anschluss wählen</translation>
    </message>
    <message>
        <source>&amp;Serial ports (FTDI first):</source>
        <translation>&amp;Serielle Anschlüsse (FTDI zuerst):</translation>
    </message>
    <message>
        <source>Port &amp;name:</source>
        <translation>Anschluss&amp;name:</translation>
    </message>
    <message>
        <source>Serial ports</source>
        <translation>Serielle Anschlüsse</translation>
    </message>
    <message>
        <source>Port name</source>
        <translation>Anschlussname</translation>
    </message>
    <message>
        <source>the first FTDI port</source>
        <translation>der erste FTDI-Anschluss</translation>
    </message>
</context>
<context>
    <name>PortInfoBar</name>
    <message>
        <source>Choose Port...</source>
        <translation>Anschluss wählen...</translation>
    </message>
    <message>
        <source>Use Simulated Board</source>
        <translation>Simulierte Platine verwenden</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Ausblenden</translation>
    </message>
</context>
</TS>
