<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu">
<context>
    <name>AccessMapSpreadsheet</name>
    <message>
        <source>Access map</source>
        <translation>Hozzáférési térkép</translation>
    </message>
</context>
<context>
    <name>Activity</name>
    <message>
        <source>Unknown activity</source>
        <translation>Ismeretlen tevékenység</translation>
    </message>
</context>
<context>
    <name>ActivityCode</name>
    <message>
        <source>Default code used, but it&apos;s not set.</source>
        <translation>Alapértelmezett kód használva, de nincs beállítva.</translation>
    </message>
    <message>
        <source>Invalid code used: %1 (%2)</source>
        <translation>Érvénytelen kód használva: %1 (%2)</translation>
    </message>
    <message>
        <source>Invalid code used: %1</source>
        <translation>Érvénytelen kód használva: %1</translation>
    </message>
</context>
<context>
    <name>ActivityMessages</name>
    <message>
        <source> (hidden)</source>
        <translation> (rejtett)</translation>
    </message>
    <message>
        <source>(Profile generated activity)</source>
        <translation>(Profil által generált tevékenység)</translation>
    </message>
    <message>
        <source>Read: </source>
        <translation>Leolvasva: </translation>
    </message>
    <message>
        <source>This is a custom activity</source>
        <translation>Ez egy egyéni tevékenység</translation>
    </message>
    <message>
        <source>(unknown)</source>
        <translation>(ismeretlen)</translation>
    </message>
    <message>
        <source> &lt;br/&gt;Comment: %1</source>
        <translation> &lt;br/&gt;Megjegyzés: %1</translation>
    </message>
    <message>
        <source>Requested by %1, approved by %2%3</source>
        <translation>Kérelmezte: %1, jóváhagyta: %2%3</translation>
    </message>
</context>
<context>
    <name>AddUserDialog</name>
    <message>
        <source>User id is assigned when the user is saved, 
 It is used to identify users without a card or on web services (where available)</source>
        <translation>A felhasználóazonosítót a felhasználó mentésekor kapja meg, 
 Kártya nélküli felhasználók azonosítására, illetve webszolgáltatásokban (ahol elérhető) használatos</translation>
    </message>
    <message>
        <source>Door opening can be adjusted for handicapped users ease of access.</source>
        <translation>Az ajtónyitás a mozgáskorlátozott felhasználók könnyebb áthaladásához igazítható.</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Letiltás</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Engedélyezés</translation>
    </message>
    <message>
        <source>The user name format can be set in system settings. You can modify display names if you have users with same name.</source>
        <translation>A felhasználónév formátuma a rendszerbeállításokban adható meg. Azonos nevű felhasználók esetén a megjelenített név módosítható.</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Nincs megadva</translation>
    </message>
    <message>
        <source>(not available yet)</source>
        <translation>(még nem elérhető)</translation>
    </message>
    <message>
        <source>User must have a name between 2 and 50 characters.</source>
        <translation>A felhasználó nevének 2 és 50 karakter közötti hosszúságúnak kell lennie.</translation>
    </message>
    <message>
        <source>Invalid email format.</source>
        <translation>Érvénytelen e-mail-formátum.</translation>
    </message>
    <message>
        <source>Invalid phone number</source>
        <translation>Érvénytelen telefonszám</translation>
    </message>
    <message>
        <source>User must have a displayname between 3 and 50 characters.</source>
        <translation>A felhasználó megjelenített nevének 3 és 50 karakter közötti hosszúságúnak kell lennie.</translation>
    </message>
    <message>
        <source>PIN must contain 4-8 digits.</source>
        <translation>A PIN-kódnak 4-8 számjegyből kell állnia.</translation>
    </message>
    <message>
        <source>Validity is invalid.</source>
        <translation>Az érvényesség hibás.</translation>
    </message>
    <message>
        <source>Invalid birth date.</source>
        <translation>Érvénytelen születési dátum.</translation>
    </message>
    <message>
        <source>PIN hidden</source>
        <translation>PIN-kód elrejtve</translation>
    </message>
    <message>
        <source>You may view this user but not change it: your operator rights allow reading only.</source>
        <translation>Ezt a felhasználót megtekintheti, de nem módosíthatja: operátori jogosultsága csak olvasást enged.</translation>
    </message>
</context>
<context>
    <name>AdditionalToolButton</name>
    <message>
        <source>Additional operations</source>
        <translation>További műveletek</translation>
    </message>
</context>
<context>
    <name>Alerts</name>
    <message>
        <source>Door forced open</source>
        <translation>Ajtó erőszakos nyitása</translation>
    </message>
    <message>
        <source>Door held open</source>
        <translation>Az ajtó túl sokáig nyitva</translation>
    </message>
    <message>
        <source>Controller tampered</source>
        <translation>Szabotázs a vezérlőn</translation>
    </message>
    <message>
        <source>Threatcode: door opened</source>
        <translation>Fenyegetettségi kód: az ajtó kinyílt</translation>
    </message>
    <message>
        <source>Access granted, anti-passback warning</source>
        <translation>Belépés engedélyezve, visszajárás-tiltási figyelmeztetés</translation>
    </message>
    <message>
        <source>Access granted, return warning</source>
        <translation>Belépés engedélyezve, visszatérési figyelmeztetés</translation>
    </message>
    <message>
        <source>Access refused: anti-passback</source>
        <translation>Belépés megtagadva: visszajárás-tiltás</translation>
    </message>
    <message>
        <source>Access refused: returned too soon</source>
        <translation>Belépés megtagadva: túl korai visszatérés</translation>
    </message>
</context>
<context>
    <name>AntiPassbackDetailsView</name>
    <message>
        <source>Please select a controller from the list</source>
        <translation>Válasszon vezérlőt a listából</translation>
    </message>
    <message>
        <source>No anti-passback is configured on the selected controller.</source>
        <translation>A kiválasztott vezérlőn nincs beállítva anti-passback.</translation>
    </message>
    <message>
        <source>Click the button above to set it up.</source>
        <translation>A beállításhoz kattintson a fenti gombra.</translation>
    </message>
</context>
<context>
    <name>AssignmentInfo</name>
    <message>
        <source> (Request pending)</source>
        <translation> (Kérelem függőben)</translation>
    </message>
    <message>
        <source> (Deletion request pending)</source>
        <translation> (Törlési kérelem függőben)</translation>
    </message>
    <message>
        <source>Day-off: %1</source>
        <translation>Szabadnap: %1</translation>
    </message>
    <message>
        <source>Day-off</source>
        <translation>Szabadnap</translation>
    </message>
    <message>
        <source>Delegacy (Deletion request pending)</source>
        <translation>Kiküldetés (Törlési kérelem függőben)</translation>
    </message>
    <message>
        <source>Delegacy</source>
        <translation>Kiküldetés</translation>
    </message>
    <message>
        <source>Delegacy (Request pending)</source>
        <translation>Kiküldetés (Kérelem függőben)</translation>
    </message>
    <message>
        <source>Rest day (assigned in calendar)</source>
        <translation>Pihenőnap (naptárban hozzárendelve)</translation>
    </message>
    <message>
        <source>Work day (assigned in calendar)</source>
        <translation>Munkanap (naptárban hozzárendelve)</translation>
    </message>
    <message>
        <source> (Based on activities)</source>
        <translation> (Tevékenységek alapján)</translation>
    </message>
    <message>
        <source> (Only one shift applicable)</source>
        <translation> (Csak egy műszak alkalmazható)</translation>
    </message>
    <message>
        <source>Extra shift</source>
        <translation>Extra műszak</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Műszak</translation>
    </message>
    <message>
        <source>Original shift</source>
        <translation>Eredeti műszak</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Not workday</source>
        <translation>Nem munkanap</translation>
    </message>
    <message>
        <source>Workday</source>
        <translation>Munkanap</translation>
    </message>
</context>
<context>
    <name>AutomatedReportScheduler</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The automated report has no saved report.</source>
        <translation>Az automatikus jelentéshez nem tartozik mentett jelentés.</translation>
    </message>
    <message>
        <source>The owner of the saved report is no longer an active operator.</source>
        <translation>A mentett jelentés tulajdonosa már nem aktív operátor.</translation>
    </message>
    <message>
        <source>There was nothing to report.</source>
        <translation>Nem volt mit jelenteni.</translation>
    </message>
    <message>
        <source>The report could not be written to %1.</source>
        <translation>A jelentést nem sikerült ide írni: %1.</translation>
    </message>
    <message>
        <source>The automated report &quot;%1&quot; is attached: %2</source>
        <translation>Mellékelve a(z) &quot;%1&quot; automatikus jelentés: %2</translation>
    </message>
    <message>
        <source>The report was not mailed to %1</source>
        <translation>A jelentést nem sikerült elküldeni ide: %1</translation>
    </message>
</context>
<context>
    <name>BagcheckProbability</name>
    <message>
        <source>disabled</source>
        <translation>kikapcsolva</translation>
    </message>
</context>
<context>
    <name>BenchmarkRowWidget</name>
    <message>
        <source>Stop</source>
        <translation>Leállítás</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Futtatás</translation>
    </message>
</context>
<context>
    <name>Calendar</name>
    <message>
        <source>Monday</source>
        <translation>Hétfő</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Kedd</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Szerda</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Csütörtök</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Péntek</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Szombat</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Vasárnap</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>H</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Sze</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Cs</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Szo</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>V</translation>
    </message>
    <message>
        <source>Mo</source>
        <translation>H</translation>
    </message>
    <message>
        <source>Tu</source>
        <translation>K</translation>
    </message>
    <message>
        <source>We</source>
        <translation>Sz</translation>
    </message>
    <message>
        <source>Th</source>
        <translation>Cs</translation>
    </message>
    <message>
        <source>Fr</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Sa</source>
        <translation>Sz</translation>
    </message>
    <message>
        <source>Su</source>
        <translation>V</translation>
    </message>
    <message>
        <source>Day off</source>
        <translation>Szabadnap</translation>
    </message>
    <message>
        <source>Rest day</source>
        <translation>Pihenőnap</translation>
    </message>
</context>
<context>
    <name>CalendarLocking</name>
    <message>
        <source>Locked by %1 (admin), %2</source>
        <translation>Zárolta: %1 (adminisztrátor), %2</translation>
    </message>
    <message>
        <source>Locked by %1 (responsible), %2</source>
        <translation>Zárolta: %1 (felelős), %2</translation>
    </message>
</context>
<context>
    <name>CardHelper</name>
    <message numerus="yes">
        <source>%n hexadecimal digit(s)</source>
        <translation>
            <numerusform>%n hexadecimális számjegy</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>up to %n digit(s)</source>
        <translation>
            <numerusform>legfeljebb %n számjegy</numerusform>
        </translation>
    </message>
    <message>
        <source>One decimal number of %1: the card code&apos;s last %2. Example: %3</source>
        <translation>Egy decimális szám, %1: a kártyakód utolsó %2. Példa: %3</translation>
    </message>
    <message>
        <source>Two decimal numbers separated by a comma: %1 for the card code&apos;s %2 before its last %3, then %4 for those last %3. Example: %5</source>
        <translation>Két decimális szám vesszővel elválasztva: %1 a kártyakód utolsó %3 előtti %2 részére, majd %4 az utolsó %3 részére. Példa: %5</translation>
    </message>
</context>
<context>
    <name>CardSpreadsheet</name>
    <message>
        <source>Cards</source>
        <translation>Kártyák</translation>
    </message>
</context>
<context>
    <name>ClientProgram</name>
    <message>
        <source>%1 is already running; its window was brought forward.</source>
        <translation>A(z) %1 már fut; az ablaka előtérbe került.</translation>
    </message>
    <message>
        <source>%1 is ending; it starts again once that has ended.</source>
        <translation>A(z) %1 éppen leáll; a leállás után újraindul.</translation>
    </message>
    <message>
        <source>%1 has not ended; start it again once it has.</source>
        <translation>A(z) %1 nem állt le; indítsa újra, ha leállt.</translation>
    </message>
</context>
<context>
    <name>ColumnDelegate: ACU</name>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Típus</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Sorozatszám</translation>
    </message>
    <message>
        <source>MAC address</source>
        <translation>MAC-cím</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Hardver</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP-cím</translation>
    </message>
    <message>
        <source>UDP port</source>
        <translation>UDP-port</translation>
    </message>
    <message>
        <source>Comm. status</source>
        <translation>Kommunikáció</translation>
    </message>
</context>
<context>
    <name>ColumnDelegate: Card</name>
    <message>
        <source>Card number</source>
        <translation>Kártyaszám</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Típus</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Funkció</translation>
    </message>
    <message>
        <source>Valid to</source>
        <translation>Érvényes eddig</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Állapot</translation>
    </message>
</context>
<context>
    <name>ColumnDelegate: Door</name>
    <message>
        <source>Door</source>
        <translation>Ajtó</translation>
    </message>
</context>
<context>
    <name>ColumnDelegate: Event</name>
    <message>
        <source>Time</source>
        <translation>Idő</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Leírás</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Felhasználó</translation>
    </message>
    <message>
        <source>Reader</source>
        <translation>Olvasó</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Opens the demonstration installation for this run only.</source>
        <translation>Csak erre a futásra a bemutató telepítést nyitja meg.</translation>
    </message>
    <message>
        <source>Logs in once by itself with this name.</source>
        <translation>Egyszer magától bejelentkezik ezzel a névvel.</translation>
    </message>
    <message>
        <source>name</source>
        <translation>név</translation>
    </message>
    <message>
        <source>Logs in once by itself with this password.</source>
        <translation>Egyszer magától bejelentkezik ezzel a jelszóval.</translation>
    </message>
    <message>
        <source>password</source>
        <translation>jelszó</translation>
    </message>
    <message>
        <source>Switches to the named recent connection first.</source>
        <translation>Előbb a megnevezett korábbi kapcsolatra vált.</translation>
    </message>
    <message>
        <source>Takes the last log-in name.</source>
        <translation>A legutóbbi bejelentkezési nevet veszi.</translation>
    </message>
    <message>
        <source>Switches the thread watcher on.</source>
        <translation>Bekapcsolja a szálfigyelőt.</translation>
    </message>
    <message>
        <source>Keeps the backend&apos;s cache.</source>
        <translation>Megtartja a háttérszolgáltatás gyorsítótárát.</translation>
    </message>
    <message>
        <source>Skips the single-instance check.</source>
        <translation>Kihagyja az egypéldányos ellenőrzést.</translation>
    </message>
    <message>
        <source>Adds a second log file of the same kind as the daily one.</source>
        <translation>Egy második, a napival azonos fajta naplófájlt ad hozzá.</translation>
    </message>
    <message>
        <source>path</source>
        <translation>útvonal</translation>
    </message>
    <message>
        <source>Sets every log output&apos;s level: debug, info, warning, error or off. The two log options are read in pairs from the first argument: put them first.</source>
        <translation>Minden naplókimenet szintjét beállítja: debug, info, warning, error vagy off. A két naplóopciót párosával olvassa az első argumentumtól: ezeket adja meg elsőként.</translation>
    </message>
    <message>
        <source>level</source>
        <translation>szint</translation>
    </message>
    <message>
        <source>Shows these options, then ends.</source>
        <translation>Megmutatja ezeket az opciókat, majd kilép.</translation>
    </message>
    <message>
        <source>Shows the version, then ends.</source>
        <translation>Megmutatja a verziót, majd kilép.</translation>
    </message>
</context>
<context>
    <name>Controllers</name>
    <message>
        <source>Controller has been successfully initialized.</source>
        <translation>A vezérlő inicializálása sikeres.</translation>
    </message>
    <message>
        <source>Initialization failed.</source>
        <translation>Az inicializálás sikertelen.</translation>
    </message>
    <message>
        <source>Controller will not work until initialized.</source>
        <translation>A vezérlő nem működik, amíg nincs inicializálva.</translation>
    </message>
    <message>
        <source>Initialization</source>
        <translation>Inicializálás</translation>
    </message>
    <message>
        <source>Initialization of selected controllers is in progress. Controllers cannot be configured until this process succeeds. If there are failures, you may need to reset and upload the affected controllers.</source>
        <translation>A kiválasztott vezérlők inicializálása folyamatban van. A vezérlők nem konfigurálhatók, amíg ez a folyamat sikeresen be nem fejeződik. Hiba esetén szükség lehet az érintett vezérlők visszaállítására és feltöltésére.</translation>
    </message>
</context>
<context>
    <name>DailyActivitySpreadsheet</name>
    <message>
        <source>User</source>
        <translation>Felhasználó</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Nap</translation>
    </message>
    <message>
        <source>First passage</source>
        <translation>Első áthaladás</translation>
    </message>
    <message>
        <source>Last passage</source>
        <translation>Utolsó áthaladás</translation>
    </message>
    <message>
        <source>Passages</source>
        <translation>Áthaladások</translation>
    </message>
    <message>
        <source>Time inside</source>
        <translation>Bent töltött idő</translation>
    </message>
</context>
<context>
    <name>Dashboard</name>
    <message>
        <source>Pending uploads</source>
        <translation>Függő feltöltések</translation>
    </message>
    <message>
        <source>People inside</source>
        <translation>Bent tartózkodók</translation>
    </message>
    <message>
        <source>People outside</source>
        <translation>Kint tartózkodók</translation>
    </message>
    <message>
        <source>Last upload</source>
        <translation>Utolsó feltöltés</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>Bevezető</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Riasztások</translation>
    </message>
    <message>
        <source>People inside summary</source>
        <translation>Bent tartózkodók összesítése</translation>
    </message>
    <message>
        <source>Expired users</source>
        <translation>Lejárt felhasználók</translation>
    </message>
    <message>
        <source>Expired cards</source>
        <translation>Lejárt kártyák</translation>
    </message>
    <message>
        <source>Software upgrade</source>
        <translation>Szoftverfrissítés</translation>
    </message>
    <message>
        <source>Firmware upgrade</source>
        <translation>Firmware-frissítés</translation>
    </message>
    <message>
        <source>Database backup error</source>
        <translation>Adatbázis-mentési hiba</translation>
    </message>
    <message>
        <source>Invalid folders</source>
        <translation>Érvénytelen mappák</translation>
    </message>
</context>
<context>
    <name>DataExport</name>
    <message>
        <source>Data File</source>
        <translation>Adatfájl</translation>
    </message>
</context>
<context>
    <name>DatabasePathProblem</name>
    <message>
        <source>No database file selected</source>
        <translation>Nincs kiválasztott adatbázisfájl</translation>
    </message>
    <message>
        <source>%1 is a folder, not a database file.</source>
        <translation>%1 egy mappa, nem adatbázisfájl.</translation>
    </message>
    <message>
        <source>The database cannot be in the same directory or in a subdirectory relative to the executable</source>
        <translation>Az adatbázis nem lehet a program mappájában vagy annak almappájában</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written: %2.</source>
        <translation>A(z) %1 mappába nem lehet írni: %2.</translation>
    </message>
</context>
<context>
    <name>Door name</name>
    <message>
        <source>Terminal</source>
        <translation>Terminál</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Vezérlő</translation>
    </message>
</context>
<context>
    <name>DoorHelper</name>
    <message>
        <source>open</source>
        <translation>nyitva</translation>
    </message>
    <message>
        <source>closed</source>
        <translation>zárva</translation>
    </message>
    <message>
        <source>ACU: </source>
        <translation>Vezérlő: </translation>
    </message>
    <message>
        <source>Profile: </source>
        <translation>Profil: </translation>
    </message>
    <message>
        <source> (Replaced with: </source>
        <translation> (Helyette: </translation>
    </message>
    <message>
        <source>Relay: </source>
        <translation>Relé: </translation>
    </message>
    <message>
        <source>Sensor: </source>
        <translation>Érzékelő: </translation>
    </message>
    <message>
        <source>Current mode: </source>
        <translation>Aktuális üzemmód: </translation>
    </message>
</context>
<context>
    <name>Enum: EventCode</name>
    <message>
        <source>Vehicle inspection failed</source>
        <translation>A járműellenőrzés sikertelen</translation>
    </message>
    <message>
        <source>Access granted</source>
        <translation>Belépés engedélyezve</translation>
    </message>
    <message>
        <source>Access granted, door open</source>
        <translation>Belépés engedélyezve, az ajtó nyitva</translation>
    </message>
    <message>
        <source>Unknown card</source>
        <translation>Ismeretlen kártya</translation>
    </message>
    <message>
        <source>Card not valid</source>
        <translation>A kártya érvénytelen</translation>
    </message>
    <message>
        <source>User not valid</source>
        <translation>A felhasználó érvénytelen</translation>
    </message>
    <message>
        <source>Access refused: door closed</source>
        <translation>Belépés megtagadva: az ajtó zárva</translation>
    </message>
    <message>
        <source>Access refused: enter only</source>
        <translation>Belépés megtagadva: csak belépés</translation>
    </message>
    <message>
        <source>Access refused: exit only</source>
        <translation>Belépés megtagadva: csak kilépés</translation>
    </message>
    <message>
        <source>Access refused: managers only</source>
        <translation>Belépés megtagadva: csak vezetők</translation>
    </message>
    <message>
        <source>Access refused: no right at this reader</source>
        <translation>Belépés megtagadva: nincs jogosultság ennél az olvasónál</translation>
    </message>
    <message>
        <source>Access refused: outside the time profile</source>
        <translation>Belépés megtagadva: az időprofilon kívül</translation>
    </message>
    <message>
        <source>Access granted, anti-passback warning</source>
        <translation>Belépés engedélyezve, visszajárás-tiltási figyelmeztetés</translation>
    </message>
    <message>
        <source>Access granted, return warning</source>
        <translation>Belépés engedélyezve, visszatérési figyelmeztetés</translation>
    </message>
    <message>
        <source>Access granted, picked for a bag check</source>
        <translation>Belépés engedélyezve, csomagellenőrzésre kiválasztva</translation>
    </message>
    <message>
        <source>Access refused: anti-passback</source>
        <translation>Belépés megtagadva: visszajárás-tiltás</translation>
    </message>
    <message>
        <source>Access refused: returned too soon</source>
        <translation>Belépés megtagadva: túl korai visszatérés</translation>
    </message>
    <message>
        <source>Invalid PIN</source>
        <translation>Érvénytelen PIN</translation>
    </message>
    <message>
        <source>Access refused: another door of the interlock is open</source>
        <translation>Belépés megtagadva: a zsilip egy másik ajtaja nyitva</translation>
    </message>
    <message>
        <source>Multicard: waiting for the other cards</source>
        <translation>Többkártyás belépés: várakozás a többi kártyára</translation>
    </message>
    <message>
        <source>Access refused: not in the multicard rule</source>
        <translation>Belépés megtagadva: nem szerepel a többkártyás szabályban</translation>
    </message>
    <message>
        <source>Picked for an inspection: waiting for its signal</source>
        <translation>Ellenőrzésre kiválasztva: várakozás a jelzésére</translation>
    </message>
    <message>
        <source>Access refused: a bag check is in progress</source>
        <translation>Belépés megtagadva: csomagellenőrzés folyamatban</translation>
    </message>
    <message>
        <source>Bag check released</source>
        <translation>Csomagellenőrzés feloldva</translation>
    </message>
    <message>
        <source>Bag check timed out</source>
        <translation>Csomagellenőrzés időtúllépése</translation>
    </message>
    <message>
        <source>Bag check failed</source>
        <translation>Csomagellenőrzés sikertelen</translation>
    </message>
    <message>
        <source>Door opened</source>
        <translation>Az ajtó kinyílt</translation>
    </message>
    <message>
        <source>Door closed</source>
        <translation>Az ajtó becsukódott</translation>
    </message>
    <message>
        <source>Door forced open</source>
        <translation>Ajtó erőszakos nyitása</translation>
    </message>
    <message>
        <source>Door held open</source>
        <translation>Az ajtó túl sokáig nyitva</translation>
    </message>
    <message>
        <source>Controller tampered</source>
        <translation>Szabotázs a vezérlőn</translation>
    </message>
    <message>
        <source>AUX input 1 activated</source>
        <translation>AUX 1 bemenet bekapcsolt</translation>
    </message>
    <message>
        <source>AUX input 1 deactivated</source>
        <translation>AUX 1 bemenet kikapcsolt</translation>
    </message>
    <message>
        <source>AUX input 2 activated</source>
        <translation>AUX 2 bemenet bekapcsolt</translation>
    </message>
    <message>
        <source>AUX input 2 deactivated</source>
        <translation>AUX 2 bemenet kikapcsolt</translation>
    </message>
    <message>
        <source>Opened remotely</source>
        <translation>Távoli nyitás</translation>
    </message>
    <message>
        <source>Turned inwards remotely</source>
        <translation>Távoli átengedés befelé</translation>
    </message>
    <message>
        <source>Turned outwards remotely</source>
        <translation>Távoli átengedés kifelé</translation>
    </message>
    <message>
        <source>Closed remotely</source>
        <translation>Távoli zárás</translation>
    </message>
    <message>
        <source>Kept open remotely</source>
        <translation>Távolról nyitva tartva</translation>
    </message>
    <message>
        <source>Kept closed remotely</source>
        <translation>Távolról zárva tartva</translation>
    </message>
    <message>
        <source>Door profile in use again</source>
        <translation>Az ajtóprofil újra érvényben</translation>
    </message>
    <message>
        <source>Masterlock activated</source>
        <translation>Masterlock bekapcsolva</translation>
    </message>
    <message>
        <source>Masterlock deactivated</source>
        <translation>Masterlock kikapcsolva</translation>
    </message>
    <message>
        <source>Stress test event</source>
        <translation>Terheléses teszt esemény</translation>
    </message>
    <message>
        <source>Threatcode: door opened</source>
        <translation>Fenyegetettségi kód: az ajtó kinyílt</translation>
    </message>
    <message>
        <source>Supercode: door opened</source>
        <translation>Szuperkód: az ajtó kinyílt</translation>
    </message>
    <message>
        <source>Supercode refused: door not in normal mode</source>
        <translation>Szuperkód elutasítva: az ajtó nem normál üzemmódban van</translation>
    </message>
</context>
<context>
    <name>Enum: ReaderMode</name>
    <message>
        <source>Card</source>
        <translation>Kártya</translation>
    </message>
    <message>
        <source>Fingerprint</source>
        <translation>Ujjlenyomat</translation>
    </message>
</context>
<context>
    <name>Enum: ScheduledTaskUnit</name>
    <message>
        <source>Seconds</source>
        <translation>Másodperc</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Perc</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Óra</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Nap</translation>
    </message>
    <message>
        <source>Weeks</source>
        <translation>Hét</translation>
    </message>
    <message>
        <source>Months</source>
        <translation>Hónap</translation>
    </message>
    <message>
        <source>Years</source>
        <translation>Év</translation>
    </message>
    <message>
        <source>Selected days</source>
        <translation>Kijelölt napok</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Kikapcsolva</translation>
    </message>
</context>
<context>
    <name>Event category</name>
    <message>
        <source>System events</source>
        <translation>Rendszeresemények</translation>
    </message>
    <message>
        <source>Error events</source>
        <translation>Hibaesemények</translation>
    </message>
    <message>
        <source>Anti-passback</source>
        <translation>Visszajárás-gátlás</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Riasztások</translation>
    </message>
    <message>
        <source>Open/close events</source>
        <translation>Nyitási/zárási események</translation>
    </message>
    <message>
        <source>Door events</source>
        <translation>Ajtóesemények</translation>
    </message>
    <message>
        <source>External I/O events</source>
        <translation>Külső be-/kimeneti események</translation>
    </message>
</context>
<context>
    <name>EventSpreadsheet</name>
    <message>
        <source>Events</source>
        <translation>Események</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Sorszám</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Idő</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Esemény</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Felhasználó</translation>
    </message>
    <message>
        <source>Card number</source>
        <translation>Kártyaszám</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>Ajtó</translation>
    </message>
    <message>
        <source>Reader</source>
        <translation>Olvasó</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Vezérlő</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminál</translation>
    </message>
    <message>
        <source>Access group</source>
        <translation>Hozzáférési csoport</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Részleg</translation>
    </message>
    <message>
        <source>Guest type</source>
        <translation>Vendégtípus</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Riasztás</translation>
    </message>
</context>
<context>
    <name>ImportExportColumns</name>
    <message>
        <source>Initial location</source>
        <translation>Kezdeti hely</translation>
    </message>
    <message>
        <source>Last location</source>
        <translation>Utolsó helyszín</translation>
    </message>
</context>
<context>
    <name>ImportExportErrorCodes</name>
    <message>
        <source>Success</source>
        <translation>Sikeres</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Ismeretlen hiba</translation>
    </message>
    <message>
        <source>Data format is invalid</source>
        <translation>Az adatformátum érvénytelen</translation>
    </message>
    <message>
        <source>No column to match with existing entities</source>
        <translation>Nincs oszlop, amely alapján a meglévő elemek azonosíthatók</translation>
    </message>
    <message>
        <source>There are entities whose identifiers are not found in the database.</source>
        <translation>Egyes elemek azonosítója nem található az adatbázisban.</translation>
    </message>
    <message>
        <source>There are incompatible columns.</source>
        <translation>Nem kompatibilis oszlopok vannak.</translation>
    </message>
    <message>
        <source>There is no end of document</source>
        <translation>Hiányzik a dokumentum vége</translation>
    </message>
    <message>
        <source>There is an item that would be created twice</source>
        <translation>Van olyan elem, amely kétszer jönne létre</translation>
    </message>
    <message>
        <source>There is a column that should be appear only once</source>
        <translation>Van olyan oszlop, amely csak egyszer szerepelhet</translation>
    </message>
    <message>
        <source>A mandatory column not found.</source>
        <translation>Egy kötelező oszlop nem található.</translation>
    </message>
    <message>
        <source>There is an e-mail address that would be used twice</source>
        <translation>Van olyan e-mail-cím, amely kétszer szerepelne</translation>
    </message>
    <message>
        <source>There is an external id that would be used twice</source>
        <translation>Van olyan külső azonosító, amely kétszer szerepelne</translation>
    </message>
</context>
<context>
    <name>ImportExportHelper</name>
    <message>
        <source>Save document</source>
        <translation>Dokumentum mentése</translation>
    </message>
    <message>
        <source>Export: %1</source>
        <translation>Exportálás: %1</translation>
    </message>
    <message>
        <source>Use the document icon to open the exported file</source>
        <translation>Az exportált fájl megnyitásához használja a dokumentum ikont</translation>
    </message>
    <message>
        <source>The task did not finish properly, please try again!</source>
        <translation>A feladat nem fejeződött be megfelelően, próbálja újra!</translation>
    </message>
    <message>
        <source>Report is being generated.</source>
        <translation>A jelentés készül.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Hiba</translation>
    </message>
    <message>
        <source>Unable to open the selected file. Try another location or file.</source>
        <translation>A kiválasztott fájl nem nyitható meg. Próbáljon másik helyet vagy fájlt.</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportálás</translation>
    </message>
    <message>
        <source>Report exported succesfully!
Do you wish to open the file or its location?</source>
        <translation>A jelentés exportálása sikeres!
Megnyitja a fájlt vagy a helyét?</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Fájl megnyitása</translation>
    </message>
    <message>
        <source>Open file location</source>
        <translation>Fájl helyének megnyitása</translation>
    </message>
    <message>
        <source>Can&apos;t find the end of the document.</source>
        <translation>Nem található a dokumentum vége.</translation>
    </message>
    <message>
        <source>There are duplicated items in the document. 
Please check the id column:%1</source>
        <translation>A dokumentumban ismétlődő elemek vannak. 
Ellenőrizze az azonosító oszlopot:%1</translation>
    </message>
    <message>
        <source>There are duplicated columns in the document.</source>
        <translation>A dokumentumban ismétlődő oszlopok vannak.</translation>
    </message>
    <message>
        <source>There are more than one identifier%1 columns.</source>
        <translation>Több azonosító%1 oszlop is van.</translation>
    </message>
    <message>
        <source>Invalid data in some cells: </source>
        <translation>Érvénytelen adatok egyes cellákban: </translation>
    </message>
    <message>
        <source>There are duplicated items in the document. 
Please check the e-mail column!</source>
        <translation>A dokumentumban ismétlődő elemek vannak. 
Ellenőrizze az e-mail oszlopot!</translation>
    </message>
    <message>
        <source>There are duplicated items in the document. 
Please check the external id column!</source>
        <translation>A dokumentumban ismétlődő elemek vannak. 
Ellenőrizze a külső azonosító oszlopot!</translation>
    </message>
    <message>
        <source>Import error</source>
        <translation>Importálási hiba</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Hiba: %1</translation>
    </message>
    <message>
        <source>There are some (%1) lines in the import file with and identifier %2 that does not exists in the database. Some of the faulty cells:

</source>
        <translation>Az importfájl néhány sorában (%1) olyan azonosító %2 szerepel, amely nem létezik az adatbázisban. Néhány hibás cella:

</translation>
    </message>
    <message>
        <source>Are you sure you wanted to create these entities instead of updating them?</source>
        <translation>Biztosan létre akarja hozni ezeket az elemeket a frissítésük helyett?</translation>
    </message>
    <message>
        <source>Import warning</source>
        <translation>Importálási figyelmeztetés</translation>
    </message>
    <message>
        <source>No one will be updated.</source>
        <translation>Egyetlen elem sem frissül.</translation>
    </message>
    <message>
        <source>1 entity will be updated</source>
        <translation>1 elem frissül</translation>
    </message>
    <message>
        <source>%1 entities will be updated</source>
        <translation>%1 elem frissül</translation>
    </message>
    <message>
        <source>No one will be created.</source>
        <translation>Egyetlen elem sem jön létre.</translation>
    </message>
    <message>
        <source>1 entity will be created</source>
        <translation>1 elem jön létre</translation>
    </message>
    <message>
        <source>%1 entities will be created</source>
        <translation>%1 elem jön létre</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importálás</translation>
    </message>
    <message>
        <source>Can&apos;t detect language. Please set it manually and try again.</source>
        <translation>A nyelv nem ismerhető fel. Állítsa be kézzel, és próbálja újra.</translation>
    </message>
    <message>
        <source>Language of the document doesn&apos;t match selected language. Continue anyway?</source>
        <translation>A dokumentum nyelve nem egyezik a kiválasztott nyelvvel. Mégis folytatja?</translation>
    </message>
    <message>
        <source>(unknown)</source>
        <translation>(ismeretlen)</translation>
    </message>
    <message>
        <source>(all cell)</source>
        <translation>(összes cella)</translation>
    </message>
    <message>
        <source>(column)</source>
        <translation>(oszlop)</translation>
    </message>
    <message>
        <source>(row)</source>
        <translation>(sor)</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB.</source>
        <translation>A fájl nagyobb, mint %1 MB.</translation>
    </message>
</context>
<context>
    <name>LPR</name>
    <message>
        <source>Recognition failed</source>
        <translation>A felismerés sikertelen</translation>
    </message>
    <message>
        <source>Recognized: %1</source>
        <translation>Felismert: %1</translation>
    </message>
</context>
<context>
    <name>LoginDialog</name>
    <message>
        <source>Your token was sent to your email address.</source>
        <translation>A tokent elküldtük az e-mail-címére.</translation>
    </message>
    <message>
        <source>Password changed succesfully</source>
        <translation>A jelszó sikeresen megváltozott</translation>
    </message>
    <message>
        <source>Unable to send e-mail. Password has not been changed.</source>
        <translation>Az e-mail nem küldhető el. A jelszó nem változott.</translation>
    </message>
    <message>
        <source>Could not connect to server</source>
        <translation>Nem sikerült csatlakozni a szerverhez</translation>
    </message>
    <message>
        <source>Authentication error</source>
        <translation>Hitelesítési hiba</translation>
    </message>
    <message>
        <source>Invalid username or e-mail</source>
        <translation>Érvénytelen felhasználónév vagy e-mail-cím</translation>
    </message>
    <message>
        <source>Unidentified error, e-mail not sent</source>
        <translation>Ismeretlen hiba, az e-mail nem ment el</translation>
    </message>
    <message>
        <source>Invalid username</source>
        <translation>Érvénytelen felhasználónév</translation>
    </message>
    <message>
        <source>The given token expired</source>
        <translation>A megadott token lejárt</translation>
    </message>
    <message>
        <source>The given token not found</source>
        <translation>A megadott token nem található</translation>
    </message>
    <message>
        <source>The given passwords do not match</source>
        <translation>A megadott jelszavak nem egyeznek</translation>
    </message>
    <message>
        <source>Unknown error.</source>
        <translation>Ismeretlen hiba.</translation>
    </message>
    <message>
        <source>Change database</source>
        <translation>Adatbázis váltása</translation>
    </message>
    <message>
        <source>Recently used databases</source>
        <translation>Legutóbb használt adatbázisok</translation>
    </message>
    <message>
        <source>version</source>
        <translation>verzió</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Language changed</source>
        <translation>Nyelv módosítva</translation>
    </message>
    <message>
        <source>Please log out and log in again to change language.</source>
        <translation>A nyelv módosításához jelentkezzen ki, majd jelentkezzen be újra.</translation>
    </message>
</context>
<context>
    <name>MenuRegistry</name>
    <message>
        <source>No access</source>
        <translation>Nincs hozzáférés</translation>
    </message>
    <message>
        <source>Restricted access</source>
        <translation>Korlátozott hozzáférés</translation>
    </message>
    <message>
        <source>Full access</source>
        <translation>Teljes hozzáférés</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>Megfigyelés</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Beállítások</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Felhasználók</translation>
    </message>
    <message>
        <source>Access control</source>
        <translation>Beléptetés</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Feltöltés</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Súgó</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Irányítópult</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>Élő megfigyelés</translation>
    </message>
    <message>
        <source>Doors and maps</source>
        <translation>Ajtók és térképek</translation>
    </message>
    <message>
        <source>Event list</source>
        <translation>Eseménylista</translation>
    </message>
    <message>
        <source>System settings</source>
        <translation>Rendszerbeállítások</translation>
    </message>
    <message>
        <source>Controllers</source>
        <translation>Vezérlők</translation>
    </message>
    <message>
        <source>Operators</source>
        <translation>Operátorok</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Adatbázis</translation>
    </message>
    <message>
        <source>Users and departments</source>
        <translation>Felhasználók és részlegek</translation>
    </message>
    <message>
        <source>Card list</source>
        <translation>Kártyalista</translation>
    </message>
    <message>
        <source>Access groups</source>
        <translation>Hozzáférési csoportok</translation>
    </message>
    <message>
        <source>Time profiles</source>
        <translation>Időprofilok</translation>
    </message>
    <message>
        <source>Access privileges</source>
        <translation>Hozzáférési jogosultságok</translation>
    </message>
    <message>
        <source>Access map</source>
        <translation>Hozzáférési térkép</translation>
    </message>
    <message>
        <source>Door profiles</source>
        <translation>Ajtóprofilok</translation>
    </message>
    <message>
        <source>Interlock</source>
        <translation>Zsilip</translation>
    </message>
    <message>
        <source>Anti-passback</source>
        <translation>Visszajárás-tiltás</translation>
    </message>
    <message>
        <source>Upload history</source>
        <translation>Feltöltési előzmények</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Kézikönyv</translation>
    </message>
    <message>
        <source>Software upgrade</source>
        <translation>Szoftverfrissítés</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Névjegy</translation>
    </message>
    <message>
        <source>Worktime</source>
        <translation>Munkaidő</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Naptár</translation>
    </message>
    <message>
        <source>Worktime profiles</source>
        <translation>Munkaidő-profilok</translation>
    </message>
    <message>
        <source>Basic reports</source>
        <translation>Alap jelentések</translation>
    </message>
    <message>
        <source>Activity codes</source>
        <translation>Tevékenységkódok</translation>
    </message>
</context>
<context>
    <name>MulticardDetailsView</name>
    <message>
        <source>Please select a location from the list</source>
        <translation>Válasszon helyet a listából</translation>
    </message>
    <message>
        <source>No multicard is configured on the selected location.</source>
        <translation>A kiválasztott helyen nincs beállítva többkártyás belépés.</translation>
    </message>
    <message>
        <source>Click the button above to set it up.</source>
        <translation>A beállításhoz kattintson a fenti gombra.</translation>
    </message>
</context>
<context>
    <name>NameDisplayFormat</name>
    <message>
        <source>Firstname Lastname</source>
        <translation>Keresztnév Vezetéknév</translation>
    </message>
    <message>
        <source>Firstname L.</source>
        <translation>Keresztnév V.</translation>
    </message>
    <message>
        <source>F. Lastname</source>
        <translation>K. Vezetéknév</translation>
    </message>
    <message>
        <source>Lastname Firstname</source>
        <translation>Vezetéknév Keresztnév</translation>
    </message>
    <message>
        <source>Lastname, Firstname</source>
        <translation>Vezetéknév, Keresztnév</translation>
    </message>
    <message>
        <source>Lastname</source>
        <translation>Vezetéknév</translation>
    </message>
</context>
<context>
    <name>OperatorGroups</name>
    <message>
        <source>[Administrators]</source>
        <translation>[Rendszergazdák]</translation>
    </message>
</context>
<context>
    <name>OperatorSpreadsheet</name>
    <message>
        <source>Username</source>
        <translation>Felhasználónév</translation>
    </message>
    <message>
        <source>Full name</source>
        <translation>Teljes név</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Csoport</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>External ID</source>
        <translation>Külső azonosító</translation>
    </message>
    <message>
        <source>LDAP identifier</source>
        <translation>LDAP-azonosító</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktív</translation>
    </message>
    <message>
        <source>Must change password</source>
        <translation>Jelszót kell változtatnia</translation>
    </message>
    <message>
        <source>Operators</source>
        <translation>Operátorok</translation>
    </message>
</context>
<context>
    <name>Overtime</name>
    <message>
        <source>Unspecified overtime</source>
        <translation>Nem meghatározott túlóra</translation>
    </message>
</context>
<context>
    <name>OvertimeScheduleInfo</name>
    <message>
        <source>Scheduled overtime at %1 - %2</source>
        <translation>Ütemezett túlóra: %1 - %2</translation>
    </message>
    <message>
        <source> (Invalid)</source>
        <translation> (Érvénytelen)</translation>
    </message>
    <message>
        <source>Scheduled %1 minutes of overtime before work</source>
        <translation>%1 perc ütemezett túlóra munka előtt</translation>
    </message>
    <message>
        <source>Scheduled %1 minutes of overtime after work</source>
        <translation>%1 perc ütemezett túlóra munka után</translation>
    </message>
    <message>
        <source>Scheduled %1 minutes of overtime</source>
        <translation>%1 perc ütemezett túlóra</translation>
    </message>
</context>
<context>
    <name>PathStringMacros</name>
    <message>
        <source>The subject date of the report</source>
        <translation>A jelentés tárgynapja</translation>
    </message>
    <message>
        <source>The subject year of the report</source>
        <translation>A jelentés tárgyéve</translation>
    </message>
    <message>
        <source>The subject month of the report</source>
        <translation>A jelentés tárgyhónapja</translation>
    </message>
    <message>
        <source>The subject day of the report</source>
        <translation>A jelentés tárgynapjának napja</translation>
    </message>
    <message>
        <source>The name of the subject user</source>
        <translation>Az érintett felhasználó neve</translation>
    </message>
    <message>
        <source>Date of the report&apos;s creation</source>
        <translation>A jelentés készítésének dátuma</translation>
    </message>
    <message>
        <source>The prefix of the NexonBer file</source>
        <translation>A NexonBer fájl előtagja</translation>
    </message>
    <message>
        <source>The name of the AbacusBer file</source>
        <translation>Az AbacusBer fájl neve</translation>
    </message>
</context>
<context>
    <name>PublishCardDialog</name>
    <message>
        <source>Save and continue</source>
        <translation>Mentés és folytatás</translation>
    </message>
    <message>
        <source>User selection</source>
        <translation>Felhasználó kiválasztása</translation>
    </message>
    <message>
        <source>Visitor selection</source>
        <translation>Látogató kiválasztása</translation>
    </message>
    <message>
        <source>No users</source>
        <translation>Nincsenek felhasználók</translation>
    </message>
    <message>
        <source>There are no users. Temporary cards are only available for existing normal users.</source>
        <translation>Nincsenek felhasználók. Ideiglenes kártya csak meglévő normál felhasználóknak adható ki.</translation>
    </message>
    <message>
        <source>Select a user to publish cards</source>
        <translation>Válasszon ki egy felhasználót a kártyák kiadásához</translation>
    </message>
    <message>
        <source>PIN hidden</source>
        <translation>PIN-kód elrejtve</translation>
    </message>
    <message>
        <source>(Unassigned)</source>
        <translation>(Nincs hozzárendelve)</translation>
    </message>
    <message>
        <source>%1/%2</source>
        <translation>%1/%2</translation>
    </message>
    <message>
        <source>PIN must contain 4-8 digits.</source>
        <translation>A PIN-kódnak 4-8 számjegyből kell állnia.</translation>
    </message>
</context>
<context>
    <name>PublishCardDialogBase</name>
    <message>
        <source>Select the user whom you want to add a temporary card.
The form fills automatically with the person&apos;s data.</source>
        <translation>Válassza ki a felhasználót, akinek ideiglenes kártyát szeretne adni.
Az űrlap automatikusan kitöltődik a személy adataival.</translation>
    </message>
    <message>
        <source>Select a registered guest.
The form fills automatically with the person&apos;s data.</source>
        <translation>Válasszon ki egy regisztrált vendéget.
Az űrlap automatikusan kitöltődik a személy adataival.</translation>
    </message>
    <message>
        <source>If this is checked, the changes will automatically upload on save.</source>
        <translation>Ha be van jelölve, a változtatások mentéskor automatikusan feltöltődnek.</translation>
    </message>
    <message>
        <source>No guest types defined</source>
        <translation>Nincsenek vendégtípusok megadva</translation>
    </message>
    <message>
        <source>The QR code is use for enter doors with appropriate readers. The QR code is sent via the welcome email.
If a card already added then the QR code will be generated from that card.
If no card is added then a random card will be generated until then a placeholder card appears where the validity can be set.</source>
        <translation>A QR-kód a megfelelő olvasóval felszerelt ajtókon való belépésre szolgál. A QR-kódot a rendszer az üdvözlő e-mailben küldi el.
Ha már van hozzáadott kártya, a QR-kód abból a kártyából készül.
Ha nincs hozzáadott kártya, a rendszer véletlenszerű kártyát hoz létre; addig egy helyőrző kártya jelenik meg, amelynél beállítható az érvényesség.</translation>
    </message>
    <message>
        <source>No cards to replace yet. Temporary cards are only available as replacement cards.</source>
        <translation>Még nincs helyettesíthető kártya. Ideiglenes kártya csak helyettesítő kártyaként adható ki.</translation>
    </message>
    <message>
        <source>User must have a name between 2 and 50 characters.</source>
        <translation>A felhasználó nevének 2 és 50 karakter közötti hosszúságúnak kell lennie.</translation>
    </message>
    <message>
        <source>User must have a displayname between 3 and 50 characters.</source>
        <translation>A felhasználó megjelenített nevének 3 és 50 karakter közötti hosszúságúnak kell lennie.</translation>
    </message>
    <message>
        <source>Invalid character(s) in license plate number</source>
        <translation>Érvénytelen karakter(ek) a rendszámban</translation>
    </message>
    <message>
        <source>License plate number must contain at least three characters</source>
        <translation>A rendszámnak legalább három karakterből kell állnia</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The door is bistable</source>
        <translation>Az ajtó bistabil</translation>
    </message>
    <message>
        <source>Has active anti-passback configuration</source>
        <translation>Aktív anti-passback beállítása van</translation>
    </message>
    <message>
        <source>Has multicard configuration</source>
        <translation>Többkártyás beállítása van</translation>
    </message>
    <message>
        <source>Has interlock configuration</source>
        <translation>Zsilipbeállítása van</translation>
    </message>
    <message>
        <source>Has masterlock configuration</source>
        <translation>Masterlock-beállítása van</translation>
    </message>
    <message>
        <source>Has parking configuration</source>
        <translation>Parkolóbeállítása van</translation>
    </message>
    <message>
        <source>Has headcount configuration</source>
        <translation>Létszámkorlát-beállítása van</translation>
    </message>
    <message>
        <source>Has random checking configuration</source>
        <translation>Véletlenszerű ellenőrzés beállítása van</translation>
    </message>
    <message>
        <source>Has disabled random checking configuration</source>
        <translation>Kikapcsolt véletlenszerű ellenőrzés beállítása van</translation>
    </message>
    <message>
        <source>Open image</source>
        <translation>Kép megnyitása</translation>
    </message>
    <message>
        <source>Images (*.jpg *.jpeg *.png *.bmp)</source>
        <translation>Képek (*.jpg *.jpeg *.png *.bmp)</translation>
    </message>
    <message>
        <source>Image viewer</source>
        <translation>Képnézegető</translation>
    </message>
    <message>
        <source>Cannot load %1.</source>
        <translation>%1 nem tölthető be.</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Kérem, várjon...</translation>
    </message>
    <message>
        <source>Operator settings</source>
        <translation>Operátor beállításai</translation>
    </message>
    <message>
        <source>temporarily disabled</source>
        <translation>ideiglenesen letiltva</translation>
    </message>
    <message>
        <source>(Export) %1</source>
        <translation>(Exportálás) %1</translation>
    </message>
    <message>
        <source>%1 (%2 stops)</source>
        <translation>%1 (%2 megálló)</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>letiltva</translation>
    </message>
    <message>
        <source>One shift</source>
        <translation>Egy műszak</translation>
    </message>
    <message>
        <source>Multiple shifts (%1)</source>
        <translation>Több műszak (%1)</translation>
    </message>
    <message>
        <source>%1 [W:%2 R:%3]</source>
        <comment>WorktimeProfilesDelegate</comment>
        <translation>%1 [M:%2 P:%3]</translation>
    </message>
    <message>
        <source>[Deleted] </source>
        <translation>[Törölt] </translation>
    </message>
    <message>
        <source> [Deleted]</source>
        <translation> [Törölt]</translation>
    </message>
    <message>
        <source>%1 (Disabled)</source>
        <translation>%1 (Letiltva)</translation>
    </message>
    <message>
        <source>(Not provided yet)</source>
        <translation>(Még nincs megadva)</translation>
    </message>
    <message>
        <source>(Invalid)</source>
        <translation>(Érvénytelen)</translation>
    </message>
    <message>
        <source>Fingerprint</source>
        <translation>Ujjlenyomat</translation>
    </message>
    <message>
        <source>No kind</source>
        <translation>Nincs fajta</translation>
    </message>
    <message>
        <source>No function</source>
        <translation>Nincs funkció</translation>
    </message>
    <message>
        <source>Added</source>
        <translation>Hozzáadva</translation>
    </message>
    <message>
        <source>Existing</source>
        <translation>Meglévő</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Igen</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nem</translation>
    </message>
    <message>
        <source>(Exit) Reader</source>
        <translation>(Kilépő) olvasó</translation>
    </message>
    <message>
        <source>(Entrance) Reader</source>
        <translation>(Belépő) olvasó</translation>
    </message>
    <message>
        <source>Reader</source>
        <translation>Olvasó</translation>
    </message>
    <message>
        <source>(Controlled)</source>
        <translation>(Vezérelt)</translation>
    </message>
    <message>
        <source>(unlimited)</source>
        <translation>(korlátlan)</translation>
    </message>
    <message>
        <source>Upload queued</source>
        <translation>Feltöltés sorba állítva</translation>
    </message>
    <message>
        <source>Another upload process is running. Modified users and cards will be uploaded as soon as all previous uploads finished.</source>
        <translation>Egy másik feltöltés van folyamatban. A módosított felhasználók és kártyák feltöltése a korábbi feltöltések befejeződése után azonnal megtörténik.</translation>
    </message>
    <message>
        <source>Upload failed</source>
        <translation>Sikertelen feltöltés</translation>
    </message>
    <message>
        <source>Last upload was unsuccessful. Modified users and cards may have their previous access privileges (if there were any) until a manually started upload fixes this issue.</source>
        <translation>Az utolsó feltöltés sikertelen volt. A módosított felhasználók és kártyák a korábbi hozzáférési jogosultságaikkal (ha voltak ilyenek) rendelkezhetnek, amíg egy kézzel indított feltöltés meg nem oldja a problémát.</translation>
    </message>
    <message>
        <source>%1 - Controller datasheet</source>
        <translation>%1 - Vezérlő adatlapja</translation>
    </message>
    <message>
        <source>TechSon</source>
        <translation>TechSon</translation>
    </message>
    <message>
        <source>HIKVISION</source>
        <translation>HIKVISION</translation>
    </message>
    <message>
        <source>(Unsupported recorder type)</source>
        <translation>(Nem támogatott rögzítőtípus)</translation>
    </message>
    <message>
        <source>Card issue</source>
        <translation>Kártyaprobléma</translation>
    </message>
    <message>
        <source>The card is already assigned to %1.</source>
        <translation>A kártya már hozzá van rendelve ehhez a felhasználóhoz: %1.</translation>
    </message>
    <message>
        <source>The card is already assigned to %1. It can only be removed from its owner in the User editor dialog.</source>
        <translation>A kártya már hozzá van rendelve ehhez a felhasználóhoz: %1. A tulajdonosától csak a felhasználószerkesztő párbeszédablakban vehető el.</translation>
    </message>
    <message>
        <source>The card is already assigned to %1. Continue?</source>
        <translation>A kártya már hozzá van rendelve ehhez a felhasználóhoz: %1. Folytatja?</translation>
    </message>
    <message>
        <source>The card is already used as an Emergency card.</source>
        <translation>A kártya már vészkártyaként van használatban.</translation>
    </message>
    <message>
        <source>The card is already used as a Disaster card.</source>
        <translation>A kártya már katasztrófakártyaként van használatban.</translation>
    </message>
    <message>
        <source>The card is already assigned to %1. It can not be used as an emergency card. Please delete it first.</source>
        <translation>A kártya már hozzá van rendelve ehhez a felhasználóhoz: %1. Nem használható vészkártyaként. Előbb törölje.</translation>
    </message>
    <message>
        <source>The card is already used as a special card.</source>
        <translation>A kártya már speciális kártyaként van használatban.</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1 perc</translation>
    </message>
    <message>
        <source>5 mins</source>
        <translation>5 perc</translation>
    </message>
    <message>
        <source>10 mins</source>
        <translation>10 perc</translation>
    </message>
    <message>
        <source>15 mins</source>
        <translation>15 perc</translation>
    </message>
    <message>
        <source>20 mins</source>
        <translation>20 perc</translation>
    </message>
    <message>
        <source>30 mins</source>
        <translation>30 perc</translation>
    </message>
    <message>
        <source>1 hours</source>
        <translation>1 óra</translation>
    </message>
    <message>
        <source>Always round down</source>
        <translation>Mindig lefelé kerekítés</translation>
    </message>
    <message>
        <source>Round up from %1 mins</source>
        <translation>Felfelé kerekítés %1 perctől</translation>
    </message>
    <message>
        <source>Always round up</source>
        <translation>Mindig felfelé kerekítés</translation>
    </message>
    <message>
        <source>Remote close</source>
        <translation>Távoli zárás</translation>
    </message>
    <message>
        <source>Remote open</source>
        <translation>Távoli nyitás</translation>
    </message>
    <message>
        <source>Remote turn inwards</source>
        <translation>Távoli átengedés befelé</translation>
    </message>
    <message>
        <source>Remote turn outwards</source>
        <translation>Távoli átengedés kifelé</translation>
    </message>
    <message>
        <source>Show on map</source>
        <translation>Megjelenítés a térképen</translation>
    </message>
    <message>
        <source>Door datasheet</source>
        <translation>Ajtó adatlapja</translation>
    </message>
    <message>
        <source>Rename door</source>
        <translation>Ajtó átnevezése</translation>
    </message>
    <message>
        <source>Activate masterlock</source>
        <translation>Masterlock bekapcsolása</translation>
    </message>
    <message>
        <source>Deactivate masterlock</source>
        <translation>Masterlock kikapcsolása</translation>
    </message>
    <message>
        <source>Activate masterlock inwards</source>
        <translation>Masterlock bekapcsolása befelé</translation>
    </message>
    <message>
        <source>Activate masterlock outwards</source>
        <translation>Masterlock bekapcsolása kifelé</translation>
    </message>
    <message>
        <source>Deactivate masterlock inwards</source>
        <translation>Masterlock kikapcsolása befelé</translation>
    </message>
    <message>
        <source>Deactivate masterlock outwards</source>
        <translation>Masterlock kikapcsolása kifelé</translation>
    </message>
    <message>
        <source>Remote block In reader</source>
        <translation>Belépő olvasó távoli letiltása</translation>
    </message>
    <message>
        <source>Remote block Out reader</source>
        <translation>Kilépő olvasó távoli letiltása</translation>
    </message>
    <message>
        <source>Remote unblock In reader</source>
        <translation>Belépő olvasó távoli feloldása</translation>
    </message>
    <message>
        <source>Remote unblock Out reader</source>
        <translation>Kilépő olvasó távoli feloldása</translation>
    </message>
    <message>
        <source>Release random checking on In reader</source>
        <translation>Véletlenszerű ellenőrzés feloldása a belépő olvasón</translation>
    </message>
    <message>
        <source>Release random checking on Out reader</source>
        <translation>Véletlenszerű ellenőrzés feloldása a kilépő olvasón</translation>
    </message>
    <message>
        <source>Close permanently</source>
        <translation>Tartós zárás</translation>
    </message>
    <message>
        <source>Open permanently</source>
        <translation>Tartós nyitás</translation>
    </message>
    <message>
        <source>Use door profile</source>
        <translation>Ajtóprofil használata</translation>
    </message>
    <message>
        <source>Dismiss alerts</source>
        <translation>Riasztások elvetése</translation>
    </message>
    <message>
        <source>%1 - Door datasheet</source>
        <translation>%1 - Ajtó adatlapja</translation>
    </message>
    <message>
        <source>%1 - User datasheet</source>
        <translation>%1 - Felhasználó adatlapja</translation>
    </message>
    <message>
        <source>Not implemented</source>
        <translation>Nincs megvalósítva</translation>
    </message>
    <message>
        <source>This is not implemented yet %1</source>
        <translation>Ez még nincs megvalósítva: %1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Figyelmeztetés</translation>
    </message>
    <message>
        <source>This will overwrite every responsible user. Continue?</source>
        <translation>Ez minden felelős felhasználót felülír. Folytatja?</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>Élő megfigyelés</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Január</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Február</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Március</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Április</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Május</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Június</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Július</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Augusztus</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Szeptember</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Október</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>December</translation>
    </message>
    <message>
        <source>Worktime</source>
        <translation>Munkaidő</translation>
    </message>
    <message>
        <source>Overtime</source>
        <translation>Túlóra</translation>
    </message>
    <message>
        <source>Paid break</source>
        <translation>Fizetett szünet</translation>
    </message>
    <message>
        <source>Break</source>
        <translation>Szünet</translation>
    </message>
    <message>
        <source>Core time violation</source>
        <translation>Törzsidő megsértése</translation>
    </message>
    <message>
        <source>Late arrival</source>
        <translation>Késés</translation>
    </message>
    <message>
        <source>Early leave</source>
        <translation>Korai távozás</translation>
    </message>
    <message>
        <source>Unaccounted activity</source>
        <translation>El nem számolt tevékenység</translation>
    </message>
    <message>
        <source>Unauthorized break</source>
        <translation>Nem engedélyezett szünet</translation>
    </message>
    <message>
        <source>Fix break</source>
        <translation>Rögzített szünet</translation>
    </message>
    <message>
        <source>Time limit</source>
        <translation>Időkorlát</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Most</translation>
    </message>
    <message>
        <source>Unaccounted overtime</source>
        <translation>El nem számolt túlóra</translation>
    </message>
    <message>
        <source>Overtime violation</source>
        <translation>Túlóraszabály megsértése</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(nincs beállítva)</translation>
    </message>
    <message>
        <source>Overtime - %1</source>
        <translation>Túlóra - %1</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Szabadság</translation>
    </message>
</context>
<context>
    <name>Relative date filters</name>
    <message>
        <source>Yesterday</source>
        <translation>Tegnap</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Ma</translation>
    </message>
    <message>
        <source>This month</source>
        <translation>Ez a hónap</translation>
    </message>
    <message>
        <source>Last month</source>
        <translation>Előző hónap</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>Elmúlt 30 nap</translation>
    </message>
    <message>
        <source>Next 30 days</source>
        <translation>Következő 30 nap</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Következő hónap</translation>
    </message>
    <message>
        <source>This year</source>
        <translation>Ez az év</translation>
    </message>
    <message>
        <source>Last year</source>
        <translation>Előző év</translation>
    </message>
    <message>
        <source>Next year</source>
        <translation>Következő év</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>Elmúlt 7 nap</translation>
    </message>
    <message>
        <source>Next 7 days</source>
        <translation>Következő 7 nap</translation>
    </message>
</context>
<context>
    <name>RelativeBalancePeriodInterval</name>
    <message>
        <source>Current period</source>
        <translation>Aktuális időszak</translation>
    </message>
    <message>
        <source>Previous period</source>
        <translation>Előző időszak</translation>
    </message>
</context>
<context>
    <name>ReportProvider</name>
    <message>
        <source>File saving error</source>
        <translation>Fájlmentési hiba</translation>
    </message>
    <message>
        <source>Error occurred while saving the file, please make sure, that the selected location is available</source>
        <translation>Hiba történt a fájl mentésekor, ellenőrizze, hogy a kiválasztott hely elérhető-e</translation>
    </message>
</context>
<context>
    <name>SavePathResolver</name>
    <message>
        <source>No folder is set for the automated reports.</source>
        <translation>Nincs beállítva mappa az automatikus jelentésekhez.</translation>
    </message>
    <message>
        <source>The automated report folder does not exist.</source>
        <translation>Az automatikus jelentések mappája nem létezik.</translation>
    </message>
    <message>
        <source>The save path names no file.</source>
        <translation>A mentési útvonal nem nevez meg fájlt.</translation>
    </message>
    <message>
        <source>The save path must not contain &quot;..&quot;.</source>
        <translation>A mentési útvonal nem tartalmazhat &quot;..&quot; elemet.</translation>
    </message>
    <message>
        <source>The save path leads outside the automated report folder %1.</source>
        <translation>A mentési útvonal kivezet az automatikus jelentések mappájából: %1.</translation>
    </message>
    <message>
        <source>The save path names a folder, not a file.</source>
        <translation>A mentési útvonal mappát nevez meg, nem fájlt.</translation>
    </message>
    <message>
        <source>The save path names something other than a file.</source>
        <translation>A mentési útvonal nem fájlt nevez meg.</translation>
    </message>
    <message>
        <source>A part of the save path is a file, not a folder.</source>
        <translation>A mentési útvonal egy része fájl, nem mappa.</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Felhasználó</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Jelentés</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written.</source>
        <translation>A(z) %1 mappa nem írható.</translation>
    </message>
    <message>
        <source>The reports are saved as %1</source>
        <translation>A jelentések mentési helye: %1</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made.</source>
        <translation>A(z) %1 mappa nem hozható létre.</translation>
    </message>
    <message>
        <source>The save path changed while its folders were made.</source>
        <translation>A mentési útvonal megváltozott a mappái létrehozása közben.</translation>
    </message>
</context>
<context>
    <name>ShiftDetection</name>
    <message>
        <source>Assigned in the user&apos;s calendar.</source>
        <translation>A felhasználó naptárában hozzárendelve.</translation>
    </message>
    <message>
        <source>Profile has only one shift.</source>
        <translation>A profilnak csak egy műszakja van.</translation>
    </message>
    <message>
        <source>Only one shift handles the day.</source>
        <translation>Csak egy műszak vonatkozik a napra.</translation>
    </message>
    <message>
        <source>Shift detected automatically.</source>
        <translation>A műszak automatikusan lett felismerve.</translation>
    </message>
    <message>
        <source>No profile assigned.</source>
        <translation>Nincs hozzárendelt profil.</translation>
    </message>
    <message>
        <source>Unable to fit a shift.</source>
        <translation>Nem sikerült műszakot illeszteni.</translation>
    </message>
    <message>
        <source>No timeline handles the selected date.</source>
        <translation>Egyik idősáv sem vonatkozik a kiválasztott dátumra.</translation>
    </message>
</context>
<context>
    <name>SimControlClient</name>
    <message>
        <source>porvane_sim: the argument &quot;%1&quot; is empty or holds a space or a line break.</source>
        <translation>porvane_sim: a(z) &quot;%1&quot; argumentum üres, vagy szóközt vagy sortörést tartalmaz.</translation>
    </message>
    <message>
        <source>porvane_sim: the program is not running with simulated devices (no socket in %1).</source>
        <translation>porvane_sim: a program nem fut szimulált eszközökkel (nincs foglalat itt: %1).</translation>
    </message>
    <message numerus="yes">
        <source>porvane_sim: %n programs are running; choose one with --socket:</source>
        <translation>
            <numerusform>porvane_sim: %n program fut; válasszon egyet a --socket kapcsolóval:</numerusform>
        </translation>
    </message>
    <message>
        <source>porvane_sim: the program is not running at %1 (%2).</source>
        <translation>porvane_sim: a program nem fut itt: %1 (%2).</translation>
    </message>
    <message>
        <source>porvane_sim: the program did not answer.</source>
        <translation>porvane_sim: a program nem válaszolt.</translation>
    </message>
    <message>
        <source>Usage: porvane_sim [--socket PATH] REQUEST
Drives the simulated devices of the program running on this computer as you.

Requests (ids as &quot;list&quot; shows them):
  list                                     the controllers, doors and readers with ids and names
  present READER CARD                      presents a card at a reader (decimal, or hexadecimal after 0x)
  present READER CARD --pin PIN            presents a card, then enters its PIN
  present READER --pin DIGITS              enters digits alone: the PIN of the card just presented, or a threatcode or supercode
  present READER --user-id ID --pin PIN   enters a user ID and PIN at a reader
  finger DESKREADER FINGER                 puts a finger (any name) on a desk reader
  door DOOR open|close|forced              opens or closes the door&apos;s sensor, or forces the door open
  aux CONTROLLER 1|2 on|off                switches an AUX input of a controller
  controller CONTROLLER silent|answer      makes a controller silent or answer again
  plate RECOGNIZER CHANNEL PLATE           a plate passes a recognizer&apos;s camera
  recognizer RECOGNIZER control|data silent|answer
                                           makes a recognizer&apos;s socket silent or answer again
  terminal TERMINAL CARD                   holds a card to a worktime terminal, which takes a picture

Options:
  --socket PATH   the program&apos;s socket; by default the only one in %1
  --help          shows this text

Exit code 0 when done, 1 when the program refused the request, 2 on a wrong call or when no program runs.</source>
        <translation>Használat: porvane_sim [--socket ÚTVONAL] KÉRÉS
Az ezen a számítógépen futó program szimulált eszközeit vezérli, az Ön nevében.

Kérések (az azonosítók úgy, ahogy a &quot;list&quot; mutatja):
  list                                     a vezérlők, ajtók és olvasók azonosítóval és névvel
  present OLVASÓ KÁRTYA                    kártyát mutat fel egy olvasónál (decimálisan, vagy 0x után hexadecimálisan)
  present OLVASÓ KÁRTYA --pin PIN          kártyát mutat fel, majd megadja a PIN-kódját
  present OLVASÓ --pin SZÁMJEGYEK          csak számjegyeket üt be: az imént felmutatott kártya PIN-kódját, vagy egy fenyegetési vagy szuperkódot
  present OLVASÓ --user-id AZON --pin PIN  felhasználói azonosítót és PIN-kódot ad meg egy olvasónál
  finger ASZTALIOLVASÓ UJJ                 egy ujjat (tetszőleges névvel) tesz egy asztali olvasóra
  door AJTÓ open|close|forced              kinyitja vagy bezárja az ajtó érzékelőjét, vagy erőszakkal nyitja az ajtót
  aux VEZÉRLŐ 1|2 on|off                   egy vezérlő AUX bemenetét kapcsolja
  controller VEZÉRLŐ silent|answer         elnémít egy vezérlőt, vagy újra válaszoltatja
  plate FELISMERŐ CSATORNA RENDSZÁM        egy rendszám elhalad egy felismerő kamerája előtt
  recognizer FELISMERŐ control|data silent|answer
                                           elnémítja egy felismerő foglalatát, vagy újra válaszoltatja
  terminal TERMINÁL KÁRTYA                 kártyát tart egy munkaidő-terminálhoz, amely képet készít

Kapcsolók:
  --socket ÚTVONAL  a program foglalata; alapértelmezés szerint az egyetlen itt: %1
  --help            megjeleníti ezt a szöveget

Kilépési kód: 0, ha kész; 1, ha a program elutasította a kérést; 2 hibás hívásnál vagy ha nem fut program.</translation>
    </message>
</context>
<context>
    <name>System events</name>
    <message>
        <source>Undefined event: %1</source>
        <translation>Ismeretlen esemény: %1</translation>
    </message>
    <message>
        <source>Internal controller error: %1</source>
        <translation>Belső vezérlőhiba: %1</translation>
    </message>
    <message>
        <source>Missing events: %1</source>
        <translation>Hiányzó események: %1</translation>
    </message>
</context>
<context>
    <name>TaskActions</name>
    <message>
        <source>Open file</source>
        <translation>Fájl megnyitása</translation>
    </message>
    <message>
        <source>Open file location</source>
        <translation>Fájl helyének megnyitása</translation>
    </message>
</context>
<context>
    <name>TruckActivitySpreadsheet</name>
    <message>
        <source>Vehicle activity</source>
        <translation>Járműforgalom</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Sorszám</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Idő</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Esemény</translation>
    </message>
    <message>
        <source>License plate</source>
        <translation>Rendszám</translation>
    </message>
    <message>
        <source>Recognized plate</source>
        <translation>Felismert rendszám</translation>
    </message>
    <message>
        <source>Vehicle group</source>
        <translation>Járműcsoport</translation>
    </message>
    <message>
        <source>Container 1</source>
        <translation>1. konténer</translation>
    </message>
    <message>
        <source>Recognized container 1</source>
        <translation>Felismert konténer 1</translation>
    </message>
    <message>
        <source>Container 2</source>
        <translation>2. konténer</translation>
    </message>
    <message>
        <source>Recognized container 2</source>
        <translation>Felismert konténer 2</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Felhasználó</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Részleg</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Cég</translation>
    </message>
    <message>
        <source>Card number</source>
        <translation>Kártyaszám</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>Ajtó</translation>
    </message>
    <message>
        <source>Reader</source>
        <translation>Olvasó</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Riasztás</translation>
    </message>
</context>
<context>
    <name>UIComponentBase</name>
    <message>
        <source>Error during loading data</source>
        <translation>Hiba az adatok betöltése közben</translation>
    </message>
    <message>
        <source>Error occurred during loading data required to show this component.</source>
        <translation>Hiba történt az összetevő megjelenítéséhez szükséges adatok betöltése közben.</translation>
    </message>
    <message>
        <source>Error loading component</source>
        <translation>Hiba az összetevő betöltésekor</translation>
    </message>
    <message>
        <source>Error during saving</source>
        <translation>Hiba mentés közben</translation>
    </message>
    <message>
        <source>Error occurred during saving changes.</source>
        <translation>Hiba történt a változtatások mentése közben.</translation>
    </message>
    <message>
        <source>Resource not available</source>
        <translation>Az erőforrás nem érhető el</translation>
    </message>
    <message>
        <source>Some required resources are not available right now.
Please try again later.
Editing administrators are: </source>
        <translation>Néhány szükséges erőforrás jelenleg nem érhető el.
Próbálja újra később.
Szerkesztő adminisztrátorok: </translation>
    </message>
    <message>
        <source>The record is being edited by %1.</source>
        <translation>A rekordot %1 szerkeszti.</translation>
    </message>
    <message>
        <source>Access denied</source>
        <translation>Hozzáférés megtagadva</translation>
    </message>
    <message>
        <source>Authentication required</source>
        <translation>Bejelentkezés szükséges</translation>
    </message>
    <message>
        <source>Unable to authorize</source>
        <translation>A jogosultság nem ellenőrizhető</translation>
    </message>
</context>
<context>
    <name>Upload</name>
    <message>
        <source>Waiting in queue</source>
        <translation>Várakozás a sorban</translation>
    </message>
    <message>
        <source>Upload started</source>
        <translation>A feltöltés elkezdődött</translation>
    </message>
    <message>
        <source>Uploading configuration</source>
        <translation>Konfiguráció feltöltése</translation>
    </message>
    <message>
        <source>Upload finished</source>
        <translation>A feltöltés befejeződött</translation>
    </message>
    <message>
        <source>Upload canceled</source>
        <translation>A feltöltés megszakítva</translation>
    </message>
</context>
<context>
    <name>Upload error</name>
    <message>
        <source>Unknown error</source>
        <translation>Ismeretlen hiba</translation>
    </message>
    <message>
        <source>The controller does not answer.</source>
        <translation>A vezérlő nem válaszol.</translation>
    </message>
    <message>
        <source>The controller was removed.</source>
        <translation>A vezérlőt eltávolították.</translation>
    </message>
</context>
<context>
    <name>UploadDetailsColumn</name>
    <message>
        <source>Uploads</source>
        <translation>Feltöltések</translation>
    </message>
</context>
<context>
    <name>UploadStatusColumn</name>
    <message>
        <source>Status</source>
        <translation>Állapot</translation>
    </message>
</context>
<context>
    <name>UserSpreadsheet</name>
    <message>
        <source>Yes</source>
        <translation>Igen</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nem</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Azonosító</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>Felhasználóazonosító</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Keresztnév</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Vezetéknév</translation>
    </message>
    <message>
        <source>Display name</source>
        <translation>Megjelenített név</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>External id</source>
        <translation>Külső azonosító</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Részleg</translation>
    </message>
    <message>
        <source>Job title</source>
        <translation>Beosztás</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Card numbers</source>
        <translation>Kártyaszámok</translation>
    </message>
    <message>
        <source>Valid from</source>
        <translation>Érvényesség kezdete</translation>
    </message>
    <message>
        <source>Valid to</source>
        <translation>Érvényesség vége</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktív</translation>
    </message>
    <message>
        <source>Watched</source>
        <translation>Megfigyelt</translation>
    </message>
    <message>
        <source>Handicapped</source>
        <translation>Mozgáskorlátozott</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>Nem</translation>
    </message>
    <message>
        <source>Birthday</source>
        <translation>Születésnap</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Nyelv</translation>
    </message>
    <message>
        <source>Nationality</source>
        <translation>Állampolgárság</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Cím</translation>
    </message>
    <message>
        <source>Tax number</source>
        <translation>Adószám</translation>
    </message>
    <message>
        <source>Identity card number</source>
        <translation>Személyi igazolvány száma</translation>
    </message>
    <message>
        <source>Employee number</source>
        <translation>Törzsszám</translation>
    </message>
    <message>
        <source>Profession category number</source>
        <translation>Foglalkozási kategória száma</translation>
    </message>
    <message>
        <source>Qualification</source>
        <translation>Képesítés</translation>
    </message>
    <message>
        <source>Office</source>
        <translation>Iroda</translation>
    </message>
    <message>
        <source>Room</source>
        <translation>Helyiség</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Felhasználók</translation>
    </message>
</context>
<context>
    <name>Worktime columns</name>
    <message>
        <source>User name</source>
        <translation>Felhasználónév</translation>
    </message>
    <message>
        <source>User data</source>
        <translation>Felhasználói adatok</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Dátum</translation>
    </message>
    <message>
        <source>Worktime profile</source>
        <translation>Munkaidőprofil</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Műszak</translation>
    </message>
    <message>
        <source>Attendance</source>
        <translation>Jelenlét</translation>
    </message>
    <message>
        <source>Time between arrival and leave</source>
        <translation>Érkezés és távozás közötti idő</translation>
    </message>
    <message>
        <source>Arrival</source>
        <translation>Érkezés</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Távozás</translation>
    </message>
    <message>
        <source>Worktime</source>
        <translation>Munkaidő</translation>
    </message>
    <message>
        <source>Late arrival</source>
        <translation>Késés</translation>
    </message>
    <message>
        <source>Early leave</source>
        <translation>Korai távozás</translation>
    </message>
    <message>
        <source>Mandatory time violation</source>
        <translation>Kötelező idő megsértése</translation>
    </message>
    <message>
        <source>Unaccounted activities</source>
        <translation>El nem számolt tevékenységek</translation>
    </message>
    <message>
        <source>Balance change</source>
        <translation>Egyenlegváltozás</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Egyenleg</translation>
    </message>
    <message>
        <source>Overtime</source>
        <translation>Túlóra</translation>
    </message>
    <message>
        <source>Unauthorized overtime</source>
        <translation>Nem engedélyezett túlóra</translation>
    </message>
    <message>
        <source>Activity time</source>
        <translation>Tevékenység ideje</translation>
    </message>
    <message>
        <source>Day of week</source>
        <translation>A hét napja</translation>
    </message>
    <message>
        <source>Breaks</source>
        <translation>Szünetek</translation>
    </message>
    <message>
        <source>Paid breaks</source>
        <translation>Fizetett szünetek</translation>
    </message>
    <message>
        <source>Fixed break</source>
        <translation>Rögzített szünet</translation>
    </message>
    <message>
        <source>Rest time</source>
        <translation>Pihenőidő</translation>
    </message>
    <message>
        <source>Day off time</source>
        <translation>Szabadnap ideje</translation>
    </message>
    <message>
        <source>First activity</source>
        <translation>Első tevékenység</translation>
    </message>
    <message>
        <source>Last activity</source>
        <translation>Utolsó tevékenység</translation>
    </message>
    <message>
        <source>Day off time by type</source>
        <translation>Szabadnap ideje típusonként</translation>
    </message>
    <message>
        <source>Combined time</source>
        <translation>Összesített idő</translation>
    </message>
    <message>
        <source>Balance multiplier</source>
        <translation>Egyenlegszorzó</translation>
    </message>
    <message>
        <source>Allocated time</source>
        <translation>Kiosztott idő</translation>
    </message>
    <message>
        <source>Performed time</source>
        <translation>Teljesített idő</translation>
    </message>
    <message>
        <source>Remaining time</source>
        <translation>Hátralévő idő</translation>
    </message>
    <message>
        <source>Base balance change</source>
        <translation>Alap egyenlegváltozás</translation>
    </message>
    <message>
        <source>Overtime starts</source>
        <translation>Túlóra kezdete</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>Távol</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Részleg</translation>
    </message>
    <message>
        <source>Department payroll code</source>
        <translation>Részleg bérszámfejtési kódja</translation>
    </message>
    <message>
        <source>Converted overtime</source>
        <translation>Átváltott túlóra</translation>
    </message>
    <message>
        <source>Rest day</source>
        <translation>Pihenőnap</translation>
    </message>
    <message>
        <source>Time spent outside</source>
        <translation>Kint töltött idő</translation>
    </message>
    <message>
        <source>Activity count</source>
        <translation>Tevékenységek száma</translation>
    </message>
    <message>
        <source>Rolling unaccounted time</source>
        <translation>Görgetett el nem számolt idő</translation>
    </message>
    <message>
        <source>Harmful work ratio</source>
        <translation>Ártalmas munka aránya</translation>
    </message>
    <message>
        <source>Harmful worktime</source>
        <translation>Ártalmas munkaidő</translation>
    </message>
    <message>
        <source>Total worktime in interval</source>
        <translation>Teljes munkaidő az időszakban</translation>
    </message>
    <message>
        <source>Total unaccounted time in interval</source>
        <translation>Teljes el nem számolt idő az időszakban</translation>
    </message>
    <message>
        <source>Balance change in interval</source>
        <translation>Egyenlegváltozás az időszakban</translation>
    </message>
    <message>
        <source>Department path</source>
        <translation>Részleg elérési útja</translation>
    </message>
    <message>
        <source>Unauthorized break</source>
        <translation>Nem engedélyezett szünet</translation>
    </message>
    <message>
        <source>Shift code</source>
        <translation>Műszakkód</translation>
    </message>
    <message>
        <source>Normal time</source>
        <translation>Normál idő</translation>
    </message>
    <message>
        <source>Line worktime</source>
        <translation>Sor munkaideje</translation>
    </message>
    <message>
        <source>Cost center worktime</source>
        <translation>Költséghely munkaideje</translation>
    </message>
    <message>
        <source>Wage worktime</source>
        <translation>Bér szerinti munkaidő</translation>
    </message>
    <message>
        <source>Days off</source>
        <translation>Szabadnapok</translation>
    </message>
    <message>
        <source>Shift worktime</source>
        <translation>Műszak munkaideje</translation>
    </message>
    <message>
        <source>Shift days</source>
        <translation>Műszaknapok</translation>
    </message>
    <message>
        <source>Extra shift worktime</source>
        <translation>Többletműszak munkaideje</translation>
    </message>
    <message>
        <source>Extra shift days</source>
        <translation>Többletműszak napjai</translation>
    </message>
    <message>
        <source>Total shift worktime</source>
        <translation>Műszakok teljes munkaideje</translation>
    </message>
    <message>
        <source>Total shift days</source>
        <translation>Műszaknapok összesen</translation>
    </message>
    <message>
        <source>Combined time with holidays</source>
        <translation>Összesített idő ünnepnapokkal</translation>
    </message>
    <message>
        <source>Business trip</source>
        <translation>Kiküldetés</translation>
    </message>
    <message>
        <source>Business trip location</source>
        <translation>Kiküldetés helye</translation>
    </message>
    <message>
        <source>Business trip category</source>
        <translation>Kiküldetés kategóriája</translation>
    </message>
    <message>
        <source>Business trip time</source>
        <translation>Kiküldetés ideje</translation>
    </message>
    <message>
        <source>Business trip requester</source>
        <translation>Kiküldetés kérelmezője</translation>
    </message>
    <message>
        <source>Business trip approver</source>
        <translation>Kiküldetés jóváhagyója</translation>
    </message>
    <message>
        <source>Business trip reason</source>
        <translation>Kiküldetés oka</translation>
    </message>
    <message>
        <source>Business trip date</source>
        <translation>Kiküldetés dátuma</translation>
    </message>
    <message>
        <source>Day off time on workdays</source>
        <translation>Szabadnap ideje munkanapokon</translation>
    </message>
    <message>
        <source>Calendar notes</source>
        <translation>Naptárjegyzetek</translation>
    </message>
    <message>
        <source>Unpaid break time</source>
        <translation>Fizetetlen szünetidő</translation>
    </message>
    <message>
        <source>Paid break time</source>
        <translation>Fizetett szünetidő</translation>
    </message>
    <message>
        <source>Authorized break time</source>
        <translation>Engedélyezett szünetidő</translation>
    </message>
    <message>
        <source>Unauthorized break time</source>
        <translation>Nem engedélyezett szünetidő</translation>
    </message>
    <message>
        <source>Unaccounted overtime</source>
        <translation>El nem számolt túlóra</translation>
    </message>
    <message>
        <source>Scheduled overtime</source>
        <translation>Beosztott túlóra</translation>
    </message>
    <message>
        <source>Scheduled overtime total</source>
        <translation>Beosztott túlóra összesen</translation>
    </message>
    <message>
        <source>Performed days</source>
        <translation>Teljesített napok</translation>
    </message>
    <message>
        <source>Performed workdays</source>
        <translation>Teljesített munkanapok</translation>
    </message>
    <message>
        <source>Performed rest days</source>
        <translation>Teljesített pihenőnapok</translation>
    </message>
    <message>
        <source>Overtime limit violation</source>
        <translation>Túlórakeret túllépése</translation>
    </message>
    <message>
        <source>Violated random checks</source>
        <translation>Megsértett szúrópróbák</translation>
    </message>
    <message>
        <source>Holiday on workday</source>
        <translation>Ünnepnap munkanapon</translation>
    </message>
    <message>
        <source>Paid break time in shift</source>
        <translation>Fizetett szünetidő a műszakban</translation>
    </message>
    <message>
        <source>Paid time</source>
        <translation>Fizetett idő</translation>
    </message>
    <message>
        <source>Project time</source>
        <translation>Projektidő</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Oszlopok</translation>
    </message>
    <message>
        <source>Attendance basics</source>
        <translation>Jelenlét alapadatai</translation>
    </message>
    <message>
        <source>Activity codes</source>
        <translation>Tevékenységkódok</translation>
    </message>
    <message>
        <source>Activity counts</source>
        <translation>Tevékenységek száma kódonként</translation>
    </message>
    <message>
        <source>Violations</source>
        <translation>Szabálysértések</translation>
    </message>
    <message>
        <source>Raw data</source>
        <translation>Nyers adatok</translation>
    </message>
    <message>
        <source>Rest days and days off</source>
        <translation>Pihenőnapok és szabadnapok</translation>
    </message>
    <message>
        <source>Accepted data</source>
        <translation>Elfogadott adatok</translation>
    </message>
    <message>
        <source>Attendance data</source>
        <translation>Jelenléti adatok</translation>
    </message>
    <message>
        <source>Day off types</source>
        <translation>Szabadnaptípusok</translation>
    </message>
    <message>
        <source>Allowances</source>
        <translation>Pótlékok</translation>
    </message>
    <message>
        <source>Worktime by shift</source>
        <translation>Munkaidő műszakonként</translation>
    </message>
    <message>
        <source>Break times by activity code</source>
        <translation>Szünetidők tevékenységkódonként</translation>
    </message>
    <message>
        <source>Activity code</source>
        <translation>Tevékenységkód</translation>
    </message>
    <message>
        <source>Overtime schedule</source>
        <translation>Túlórabeosztás</translation>
    </message>
    <message>
        <source>Display name</source>
        <translation>Megjelenített név</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Keresztnév</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Vezetéknév</translation>
    </message>
    <message>
        <source>Job title</source>
        <translation>Beosztás</translation>
    </message>
    <message>
        <source>Valid from</source>
        <translation>Érvényesség kezdete</translation>
    </message>
    <message>
        <source>Valid to</source>
        <translation>Érvényesség vége</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>Felhasználóazonosító</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>Nem</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Last login</source>
        <translation>Utolsó bejelentkezés</translation>
    </message>
    <message>
        <source>Inactivation date</source>
        <translation>Inaktiválás dátuma</translation>
    </message>
    <message>
        <source>Birthday</source>
        <translation>Születésnap</translation>
    </message>
    <message>
        <source>Guest</source>
        <translation>Vendég</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktív</translation>
    </message>
    <message>
        <source>Watched</source>
        <translation>Megfigyelt</translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation>Névtelen</translation>
    </message>
    <message>
        <source>Handicapped</source>
        <translation>Mozgáskorlátozott</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Cím</translation>
    </message>
    <message>
        <source>Tax number</source>
        <translation>Adószám</translation>
    </message>
    <message>
        <source>Identity card number</source>
        <translation>Személyi igazolvány száma</translation>
    </message>
    <message>
        <source>Employee number</source>
        <translation>Törzsszám</translation>
    </message>
    <message>
        <source>Profession category number</source>
        <translation>Foglalkozási kategória száma</translation>
    </message>
    <message>
        <source>Qualification</source>
        <translation>Képesítés</translation>
    </message>
    <message>
        <source>Office</source>
        <translation>Iroda</translation>
    </message>
    <message>
        <source>Room</source>
        <translation>Helyiség</translation>
    </message>
    <message>
        <source>Nationality</source>
        <translation>Állampolgárság</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Nyelv</translation>
    </message>
    <message>
        <source>Value not editable</source>
        <translation>Az érték nem szerkeszthető</translation>
    </message>
</context>
<context>
    <name>Worktime reports</name>
    <message>
        <source>You are about to remove one or more overtime correction converted from balance.</source>
        <translation>Egy vagy több, egyenlegből átváltott túlóra-korrekciót készül törölni.</translation>
    </message>
    <message>
        <source>This operation can only be undone on the balance report by recaulculating the balance period. </source>
        <translation>Ez a művelet csak az egyenlegkimutatásban, az egyenlegidőszak újraszámolásával vonható vissza. </translation>
    </message>
    <message>
        <source>Are you sure? </source>
        <translation>Biztos benne? </translation>
    </message>
    <message>
        <source>Press &quot;Yes&quot; if you want to remove balance based correcions, </source>
        <translation>Nyomja meg az „Igen” gombot, ha törölni szeretné az egyenleg alapú korrekciókat, </translation>
    </message>
    <message>
        <source>Press &quot;No&quot; if you want to keep balance based corrections but remove the rest, </source>
        <translation>nyomja meg a „Nem” gombot, ha megtartaná az egyenleg alapú korrekciókat, de a többit törölné, </translation>
    </message>
    <message>
        <source>Press &quot;Cancel&quot; to abort the whole operation.</source>
        <translation>nyomja meg a „Mégse” gombot a teljes művelet megszakításához.</translation>
    </message>
    <message>
        <source>Removing converted overtime</source>
        <translation>Átváltott túlóra törlése</translation>
    </message>
</context>
<context>
    <name>WorktimeInfoTooltip</name>
    <message>
        <source>Invalid user</source>
        <translation>Érvénytelen felhasználó</translation>
    </message>
    <message>
        <source>No data available yet.</source>
        <translation>Még nincs elérhető adat.</translation>
    </message>
    <message>
        <source>No Access to user</source>
        <translation>Nincs hozzáférés a felhasználóhoz</translation>
    </message>
    <message>
        <source>Calculation error</source>
        <translation>Számítási hiba</translation>
    </message>
    <message>
        <source> (Extra work)</source>
        <translation> (Többletmunka)</translation>
    </message>
    <message>
        <source>Assignments</source>
        <translation>Hozzárendelések</translation>
    </message>
    <message>
        <source>(raw values)</source>
        <translation>(nyers értékek)</translation>
    </message>
    <message>
        <source>Current day</source>
        <translation>Aktuális nap</translation>
    </message>
    <message>
        <source>Missing</source>
        <translation>Hiányzik</translation>
    </message>
    <message>
        <source>No workhours</source>
        <translation>Nincs munkaidő</translation>
    </message>
    <message>
        <source>Worktime: %1</source>
        <translation>Munkaidő: %1</translation>
    </message>
    <message>
        <source>Arrival: %1</source>
        <translation>Érkezés: %1</translation>
    </message>
    <message>
        <source>Leave: %1</source>
        <translation>Távozás: %1</translation>
    </message>
    <message>
        <source>Arrival to leave: %1</source>
        <translation>Érkezéstől távozásig: %1</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Problémák</translation>
    </message>
</context>
<context>
    <name>WorktimeReport</name>
    <message>
        <source>Absent</source>
        <translation>Távol</translation>
    </message>
    <message>
        <source>No worktime profile</source>
        <translation>Nincs munkaidő-profil</translation>
    </message>
    <message>
        <source>No shift</source>
        <translation>Nincs műszak</translation>
    </message>
    <message>
        <source>Late arrival</source>
        <translation>Késés</translation>
    </message>
    <message>
        <source>Early leave</source>
        <translation>Korai távozás</translation>
    </message>
    <message>
        <source>No valid arrival</source>
        <translation>Nincs érvényes érkezés</translation>
    </message>
    <message>
        <source>No valid leave</source>
        <translation>Nincs érvényes távozás</translation>
    </message>
    <message>
        <source>Unauthorized rest day work</source>
        <translation>Engedély nélküli pihenőnapi munka</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Hétfő</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Kedd</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Szerda</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Csütörtök</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Péntek</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Szombat</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Vasárnap</translation>
    </message>
</context>
<context>
    <name>XlsxExport</name>
    <message>
        <source>Excel Document</source>
        <translation>Excel-dokumentum</translation>
    </message>
    <message>
        <source>PDF Document</source>
        <translation>PDF-dokumentum</translation>
    </message>
    <message>
        <source>Json Document</source>
        <translation>JSON-dokumentum</translation>
    </message>
    <message>
        <source>Zip archive</source>
        <translation>Zip-archívum</translation>
    </message>
    <message>
        <source>CSV Document</source>
        <translation>CSV-dokumentum</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Hiba</translation>
    </message>
    <message>
        <source>Unable to open the selected file. Try another location or file.</source>
        <translation>A kiválasztott fájl nem nyitható meg. Próbáljon másik helyet vagy fájlt.</translation>
    </message>
    <message>
        <source>Save %1</source>
        <translation>%1 mentése</translation>
    </message>
</context>
<context>
    <name>common::ReportTypes</name>
    <message>
        <source>Test</source>
        <translation>Teszt</translation>
    </message>
    <message>
        <source>Attendance</source>
        <translation>Jelenlét</translation>
    </message>
    <message>
        <source>Monthly details</source>
        <translation>Havi részletek</translation>
    </message>
    <message>
        <source>Users&apos; monthly activities</source>
        <translation>Felhasználók havi tevékenységei</translation>
    </message>
    <message>
        <source>Daily activities</source>
        <translation>Napi tevékenységek</translation>
    </message>
    <message>
        <source>Users&apos; daily activities</source>
        <translation>Felhasználók napi tevékenységei</translation>
    </message>
    <message>
        <source>Calendar report</source>
        <translation>Naptár jelentés</translation>
    </message>
    <message>
        <source>Patrol report</source>
        <translation>Őrjárat jelentés</translation>
    </message>
    <message>
        <source>Users&apos; daily details</source>
        <translation>Felhasználók napi részletei</translation>
    </message>
    <message>
        <source>Assignments report</source>
        <translation>Beosztások jelentés</translation>
    </message>
    <message>
        <source>NexonTime export</source>
        <translation>NexonTime export</translation>
    </message>
    <message>
        <source>Monthly activities</source>
        <translation>Havi tevékenységek</translation>
    </message>
    <message>
        <source>Users&apos; summary</source>
        <translation>Felhasználók összesítője</translation>
    </message>
    <message>
        <source>Renvola export</source>
        <translation>Renvola export</translation>
    </message>
    <message>
        <source>Kulcs export</source>
        <translation>Kulcs export</translation>
    </message>
    <message>
        <source>Novitax export</source>
        <translation>Novitax export</translation>
    </message>
    <message>
        <source>Kolvane export</source>
        <translation>Kolvane export</translation>
    </message>
    <message>
        <source>Balance report</source>
        <translation>Egyenleg jelentés</translation>
    </message>
    <message>
        <source>Days off report</source>
        <translation>Távollétek jelentés</translation>
    </message>
    <message>
        <source>ProHuman export</source>
        <translation>ProHuman export</translation>
    </message>
    <message>
        <source>NexonBer export</source>
        <translation>NexonBer export</translation>
    </message>
    <message>
        <source>EmployeeList export</source>
        <translation>EmployeeList export</translation>
    </message>
    <message>
        <source>QualitySoft export</source>
        <translation>QualitySoft export</translation>
    </message>
    <message>
        <source>ArmadaBer export</source>
        <translation>ArmadaBer export</translation>
    </message>
    <message>
        <source>Kolvane event export</source>
        <translation>Kolvane esemény export</translation>
    </message>
    <message>
        <source>Abacus Ber export</source>
        <translation>Abacus Ber export</translation>
    </message>
    <message>
        <source>Raw activities export</source>
        <translation>Nyers tevékenységek exportja</translation>
    </message>
    <message>
        <source>Fernquist PDF export</source>
        <translation>Fernquist PDF export</translation>
    </message>
    <message>
        <source>Truck event export</source>
        <translation>Teherautó esemény export</translation>
    </message>
    <message>
        <source>Loga events export</source>
        <translation>Loga esemény export</translation>
    </message>
    <message>
        <source>Days off summary</source>
        <translation>Távollétek összesítője</translation>
    </message>
    <message>
        <source>Unknown report type</source>
        <translation>Ismeretlen jelentéstípus</translation>
    </message>
    <message>
        <source>Daily Activities</source>
        <translation>Napi tevékenységek</translation>
    </message>
    <message>
        <source>Users&apos; Monthly Activities</source>
        <translation>Felhasználók havi tevékenységei</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ACUMapObject</name>
    <message>
        <source>Delete controller from map</source>
        <translation>Vezérlő törlése a térképről</translation>
    </message>
    <message>
        <source>Controller datasheet</source>
        <translation>Vezérlő adatlapja</translation>
    </message>
    <message>
        <source>ACU color</source>
        <translation>Vezérlő színe</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AUXInputWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Bemenet</translation>
    </message>
    <message>
        <source>Activates do not disturb on</source>
        <translation>Ne zavarj módot kapcsol be ezen:</translation>
    </message>
    <message>
        <source>Input %1</source>
        <translation>%1. bemenet</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Kikapcsolva</translation>
    </message>
    <message>
        <source>Normally open</source>
        <translation>Alaphelyzetben nyitott</translation>
    </message>
    <message>
        <source>Normally closed</source>
        <translation>Alaphelyzetben zárt</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Szabad</translation>
    </message>
    <message>
        <source>Set the standard state of your aux input.
In order to set it Disabled you must discontinue using the AUX input.</source>
        <translation>Állítsa be az AUX bemenet alapállapotát.
Kikapcsolni csak akkor lehet, ha már semmi sem használja az AUX bemenetet.</translation>
    </message>
    <message>
        <source>Activates a random checking at %1</source>
        <translation>Véletlenszerű ellenőrzést indít itt: %1</translation>
    </message>
    <message>
        <source>Signals a failed random checking at %1</source>
        <translation>Sikertelen véletlenszerű ellenőrzést jelez itt: %1</translation>
    </message>
    <message>
        <source>Activates a disaster plan: %1</source>
        <translation>Katasztrófatervet indít: %1</translation>
    </message>
    <message>
        <source>Activates do not disturb on %1</source>
        <translation>Ne zavarj módot kapcsol be ezeken: %1</translation>
    </message>
    <message>
        <source>Activates masterlock at %1</source>
        <translation>Központi zárást indít itt: %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AUXOutputWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Output 1</source>
        <translation>1. kimenet</translation>
    </message>
    <message>
        <source>AUX input</source>
        <translation>AUX bemenet</translation>
    </message>
    <message>
        <source>Door follow</source>
        <translation>Ajtó követése</translation>
    </message>
    <message>
        <source>Headcount limit area</source>
        <translation>Létszámkorlátos terület</translation>
    </message>
    <message>
        <source>Disaster plan</source>
        <translation>Katasztrófaterv</translation>
    </message>
    <message>
        <source>Probablity</source>
        <translation>Valószínűség</translation>
    </message>
    <message>
        <source>Timed</source>
        <translation>Időzített</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>Create event</source>
        <translation>Esemény létrehozása</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Kezdés</translation>
    </message>
    <message>
        <source>Repetition</source>
        <translation>Ismétlés</translation>
    </message>
    <message>
        <source>Repetition unit</source>
        <translation>Ismétlés mértékegysége</translation>
    </message>
    <message>
        <source>Active time</source>
        <translation>Aktív idő</translation>
    </message>
    <message>
        <source>Active time unit</source>
        <translation>Aktív idő mértékegysége</translation>
    </message>
    <message>
        <source>Output %1</source>
        <translation>%1. kimenet</translation>
    </message>
    <message>
        <source>AUX Input 1</source>
        <translation>1. AUX bemenet</translation>
    </message>
    <message>
        <source>AUX Input 2</source>
        <translation>2. AUX bemenet</translation>
    </message>
    <message>
        <source>(Global) %1</source>
        <translation>(Globális) %1</translation>
    </message>
    <message>
        <source>Doors</source>
        <translation>Ajtók</translation>
    </message>
    <message>
        <source>Readers</source>
        <translation>Olvasók</translation>
    </message>
    <message>
        <source>second(s)</source>
        <translation>másodperc</translation>
    </message>
    <message>
        <source>minute(s)</source>
        <translation>perc</translation>
    </message>
    <message>
        <source>hour(s)</source>
        <translation>óra</translation>
    </message>
    <message>
        <source>day(s)</source>
        <translation>nap</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AUXSettingsStage</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Aux inputs</source>
        <translation>AUX bemenetek</translation>
    </message>
    <message>
        <source>Aux outputs</source>
        <translation>AUX kimenetek</translation>
    </message>
    <message>
        <source>A reader uses AUX input %1 for do not disturb function, but the AUX input is disabled.</source>
        <translation>Egy olvasó a %1. AUX bemenetet használja a ne zavarj funkcióhoz, de az AUX bemenet ki van kapcsolva.</translation>
    </message>
    <message>
        <source>A random checking rule uses AUX input %1 as release signal, but the AUX input is disabled.</source>
        <translation>Egy véletlenszerű ellenőrzési szabály a %1. AUX bemenetet használja feloldó jelként, de az AUX bemenet ki van kapcsolva.</translation>
    </message>
    <message>
        <source>A disaster plan uses the AUX input %1 as a trigger but it is disabled.</source>
        <translation>Egy katasztrófaterv a %1. AUX bemenetet használja indítójelként, de az ki van kapcsolva.</translation>
    </message>
    <message>
        <source>Firstly choose an activity which activates the relay output!</source>
        <translation>Először válassza ki, milyen esemény kapcsolja a relékimenetet!</translation>
    </message>
    <message>
        <source>Output %1</source>
        <translation>%1. kimenet</translation>
    </message>
    <message>
        <source>AUX relay %1 is used by a disaster plan and thus it can be configured only on the Disaster Recovery page.</source>
        <translation>A %1. AUX relét egy katasztrófaterv használja, ezért csak a Katasztrófaelhárítás oldalon állítható be.</translation>
    </message>
    <message>
        <source>Disabled input controls an output</source>
        <translation>Kikapcsolt bemenet vezérel egy kimenetet</translation>
    </message>
    <message>
        <source>Conflicting disaster plan relay operation</source>
        <translation>A relé működése ütközik egy katasztrófatervvel</translation>
    </message>
    <message>
        <source>The output uses door information but no doors were selected. The output will never be activated. 

%1: %2 

Are you sure you want to continue?</source>
        <translation>A kimenet ajtóadatokat használ, de nincs kiválasztva ajtó. A kimenet soha nem fog bekapcsolni. 

%1: %2 

Biztosan folytatja?</translation>
    </message>
    <message>
        <source>The output uses reader information but no readers were selected. The output will never be activated. 

%1: %2

Are you sure you want to continue?</source>
        <translation>A kimenet olvasóadatokat használ, de nincs kiválasztva olvasó. A kimenet soha nem fog bekapcsolni. 

%1: %2

Biztosan folytatja?</translation>
    </message>
    <message>
        <source>Ineffective output settings</source>
        <translation>Hatástalan kimenetbeállítás</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AboutPage</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>About Sarvik</source>
        <translation>A Sarvik névjegye</translation>
    </message>
    <message>
        <source>Access control and worktime management system</source>
        <translation>Beléptető és munkaidő-nyilvántartó rendszer</translation>
    </message>
    <message>
        <source>Installed version:</source>
        <translation>Telepített verzió:</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Build number:</source>
        <translation>Buildszám:</translation>
    </message>
    <message>
        <source>Loaded plugins</source>
        <translation>Betöltött bővítmények</translation>
    </message>
    <message>
        <source>No plugins loaded</source>
        <translation>Nincs betöltött bővítmény</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AboutPageVexa</name>
    <message>
        <source>About the program</source>
        <translation>A program névjegye</translation>
    </message>
    <message>
        <source>Access control system</source>
        <translation>Beléptető rendszer</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AbstractAboutPage</name>
    <message>
        <source>revision: </source>
        <translation>revízió: </translation>
    </message>
</context>
<context>
    <name>sarvik::client::AbstractActivityCodeDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Párbeszédablak</translation>
    </message>
    <message>
        <source>Activity:</source>
        <translation>Tevékenység:</translation>
    </message>
    <message>
        <source>Activity name</source>
        <translation>Tevékenység neve</translation>
    </message>
    <message>
        <source>Activity code</source>
        <translation>Tevékenységkód</translation>
    </message>
    <message>
        <source>Count as worktime</source>
        <translation>Munkaidőnek számít</translation>
    </message>
    <message>
        <source>Count as exit on terminal</source>
        <translation>Kilépésnek számít a terminálon</translation>
    </message>
    <message>
        <source>Payroll code</source>
        <translation>Bérszámfejtési kód</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>Háttérszín</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Ikon</translation>
    </message>
    <message>
        <source>Restrict locations</source>
        <translation>Helyszínek korlátozása</translation>
    </message>
    <message>
        <source>Chosen locations</source>
        <translation>Kiválasztott helyszínek</translation>
    </message>
    <message>
        <source>Validation label</source>
        <translation>Ellenőrzési címke</translation>
    </message>
    <message>
        <source>This built in activity code is used as default worktime, so it has to count as worktime.</source>
        <translation>Ez a beépített tevékenységkód az alapértelmezett munkaidő, ezért munkaidőnek kell számítania.</translation>
    </message>
    <message>
        <source>This built in activity code is used as default leave, so it can not count as worktime, and must always count as exit.</source>
        <translation>Ez a beépített tevékenységkód az alapértelmezett távozás, ezért nem számíthat munkaidőnek, és mindig kilépésnek kell számítania.</translation>
    </message>
    <message>
        <source>Icon %1</source>
        <translation>%1. ikon</translation>
    </message>
    <message>
        <source>Activity codes must have a 1-50 characters long name.</source>
        <translation>A tevékenységkód nevének 1-50 karakter hosszúnak kell lennie.</translation>
    </message>
    <message>
        <source>Please select an icon for the activity.</source>
        <translation>Válasszon ikont a tevékenységhez.</translation>
    </message>
    <message>
        <source>The name has already been taken</source>
        <translation>Ez a név már foglalt</translation>
    </message>
    <message>
        <source>Activity code already exists.</source>
        <translation>Ez a tevékenységkód már létezik.</translation>
    </message>
    <message>
        <source>The payroll code has already been taken.</source>
        <translation>Ez a bérszámfejtési kód már foglalt.</translation>
    </message>
    <message>
        <source>The code must be between 01 and 99</source>
        <translation>A kódnak 01 és 99 között kell lennie</translation>
    </message>
    <message>
        <source>Enabled locations</source>
        <translation>Engedélyezett helyszínek</translation>
    </message>
    <message>
        <source>Every location</source>
        <translation>Minden helyszín</translation>
    </message>
    <message>
        <source>If restricted, the activity code will be available only on the selected readers, therefore other readers will ignore it.</source>
        <translation>Korlátozás esetén a tevékenységkód csak a kiválasztott olvasókon érhető el, a többi olvasó figyelmen kívül hagyja.</translation>
    </message>
    <message>
        <source>Nowhere</source>
        <translation>Sehol</translation>
    </message>
    <message>
        <source>Zones</source>
        <translation>Zónák</translation>
    </message>
    <message>
        <source>Readers</source>
        <translation>Olvasók</translation>
    </message>
    <message>
        <source>Read-only: you may view the activity codes but not change them.</source>
        <translation>Csak olvasható: a tevékenységkódokat megtekintheti, de nem módosíthatja.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AbstractAddUserDialog</name>
    <message>
        <source>None</source>
        <translation>Nincs</translation>
    </message>
    <message>
        <source>Manage photo</source>
        <translation>Fénykép kezelése</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Kérem, várjon...</translation>
    </message>
    <message>
        <source>Cards under editing</source>
        <translation>Szerkesztés alatt álló kártyák</translation>
    </message>
    <message>
        <source>Do you want to add the entered card number?</source>
        <translation>Hozzá szeretné adni a beírt kártyaszámot?</translation>
    </message>
    <message>
        <source>Deactivation of user</source>
        <translation>Felhasználó inaktiválása</translation>
    </message>
    <message>
        <source>Are you sure you want to deactivate the selected user? The user&apos;s location will be reset.</source>
        <translation>Biztosan inaktiválja a kijelölt felhasználót? A felhasználó tartózkodási helye törlődik.</translation>
    </message>
    <message>
        <source>Recycle card</source>
        <translation>Kártya újrahasznosítása</translation>
    </message>
    <message>
        <source>The card was recycled.</source>
        <translation>A kártya újrahasznosítása megtörtént.</translation>
    </message>
    <message>
        <source>The card could not be recycled.</source>
        <translation>A kártyát nem sikerült újrahasznosítani.</translation>
    </message>
    <message>
        <source>Card is replaced</source>
        <translation>A kártya helyettesítve van</translation>
    </message>
    <message>
        <source>Cannot change the owner of a replaced card.</source>
        <translation>Helyettesített kártya tulajdonosa nem módosítható.</translation>
    </message>
    <message>
        <source>Emergency card</source>
        <translation>Vészhelyzeti kártya</translation>
    </message>
    <message>
        <source>Cannot publish an emergency card.</source>
        <translation>Vészhelyzeti kártya nem adható ki.</translation>
    </message>
    <message>
        <source>Duplicated e-mail address</source>
        <translation>Ismétlődő e-mail-cím</translation>
    </message>
    <message>
        <source>The given e-mail address is already used for another user.</source>
        <translation>A megadott e-mail-címet már egy másik felhasználó használja.</translation>
    </message>
    <message>
        <source>Duplicated external id</source>
        <translation>Ismétlődő külső azonosító</translation>
    </message>
    <message>
        <source>The given external id is already used for another user.</source>
        <translation>A megadott külső azonosítót már egy másik felhasználó használja.</translation>
    </message>
    <message>
        <source>Upload error</source>
        <translation>Feltöltési hiba</translation>
    </message>
    <message>
        <source>Error saving photo for user. Please check upload folder configuration.</source>
        <translation>Hiba a felhasználó fényképének mentésekor. Ellenőrizze a feltöltési mappa beállítását.</translation>
    </message>
    <message>
        <source>Save error</source>
        <translation>Mentési hiba</translation>
    </message>
    <message>
        <source>License plate number already exists.</source>
        <translation>A rendszám már létezik.</translation>
    </message>
    <message>
        <source>The card is already assigned to the current user.</source>
        <translation>A kártya már hozzá van rendelve az aktuális felhasználóhoz.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AbstractBagcheckDetailsView</name>
    <message>
        <source>Select a location</source>
        <translation>Válasszon helyszínt</translation>
    </message>
    <message>
        <source>Not editing</source>
        <translation>Nincs szerkesztés alatt</translation>
    </message>
    <message>
        <source>The location has no configuration</source>
        <translation>A helyszínnek nincs konfigurációja</translation>
    </message>
    <message>
        <source>No item selected</source>
        <translation>Nincs kiválasztott elem</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Új</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Szerkesztés</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Törlés</translation>
    </message>
    <message>
        <source>Add random checking rule</source>
        <translation>Szúrópróbaszerű ellenőrzési szabály hozzáadása</translation>
    </message>
    <message>
        <source>Edit random checking group</source>
        <translation>Szúrópróbaszerű ellenőrzési csoport szerkesztése</translation>
    </message>
    <message>
        <source>Duplicated rule</source>
        <translation>Ismétlődő szabály</translation>
    </message>
    <message>
        <source>More than one rule is applied to at least one group!</source>
        <translation>Legalább egy csoportra egynél több szabály vonatkozik!</translation>
    </message>
    <message>
        <source>A group with an applied rule can not be selected as exception!</source>
        <translation>Szabállyal rendelkező csoport nem választható kivételnek!</translation>
    </message>
    <message>
        <source>Exceptions</source>
        <translation>Kivételek</translation>
    </message>
    <message>
        <source>&lt;strong&gt;Bagcheck:&lt;/strong&gt;&lt;br/&gt;In case of bagcheck the checked person cannot try again. &lt;br/&gt;If blocking is set, we wait for the required signal on the selected input.&lt;br/&gt;(Usually the security guard pushes a button).&lt;br/&gt;&lt;br/&gt;&lt;strong&gt;Other inspection:&lt;/strong&gt;&lt;br/&gt;For example scale or ESD check in factories, the checked person can try it again limitless.&lt;br/&gt;The contact have to arrive to the selected input &lt;br/&gt;within the set time after identification. Otherwise the entry is denied.</source>
        <translation>&lt;strong&gt;Csomagellenőrzés:&lt;/strong&gt;&lt;br/&gt;Csomagellenőrzésnél az ellenőrzött személy nem próbálkozhat újra. &lt;br/&gt;Ha a blokkolás be van állítva, a kiválasztott bemeneten várjuk a szükséges jelet.&lt;br/&gt;(Általában a biztonsági őr megnyom egy gombot).&lt;br/&gt;&lt;br/&gt;&lt;strong&gt;Egyéb vizsgálat:&lt;/strong&gt;&lt;br/&gt;Például mérleg vagy ESD-ellenőrzés gyárakban: az ellenőrzött személy korlátlanul próbálkozhat újra.&lt;br/&gt;Az érintkezőjelnek az azonosítás után a beállított időn belül &lt;br/&gt;meg kell érkeznie a kiválasztott bemenetre. Ellenkező esetben a belépés megtagadva.</translation>
    </message>
    <message>
        <source>The signal of the inspecting device have to arrive to the selected AUX input whithin the timeframe, otherwise the entry is denied.</source>
        <translation>A vizsgálóeszköz jelének az időkereten belül meg kell érkeznie a kiválasztott AUX bemenetre, különben a belépés megtagadva.</translation>
    </message>
    <message>
        <source>Changing the operation mode (NO/NC) of AUX input will affect other random checking rules.&lt;br/&gt;Affected readers:&lt;ul&gt;%1&lt;/ul&gt;</source>
        <translation>Az AUX bemenet üzemmódjának (NO/NC) módosítása más szúrópróbaszerű ellenőrzési szabályokat is érint.&lt;br/&gt;Érintett olvasók:&lt;ul&gt;%1&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Changing the timer of AUX relay will affect other random checking rules.&lt;br/&gt;Affected readers:&lt;ul&gt;%1&lt;/ul&gt;</source>
        <translation>Az AUX relé időzítőjének módosítása más szúrópróbaszerű ellenőrzési szabályokat is érint.&lt;br/&gt;Érintett olvasók:&lt;ul&gt;%1&lt;/ul&gt;</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AbstractBagcheckPage</name>
    <message>
        <source>Error</source>
        <translation>Hiba</translation>
    </message>
    <message>
        <source>Failed to save changes.</source>
        <translation>A módosítások mentése nem sikerült.</translation>
    </message>
    <message>
        <source>Your changes are kept; save them again or revert them.</source>
        <translation>A módosítások megmaradtak; mentse újra vagy vonja vissza őket.</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Helyszínek</translation>
    </message>
    <message>
        <source>No locations available.&lt;br/&gt;Please add controllers before setting up advanced features!</source>
        <translation>Nincs elérhető helyszín.&lt;br/&gt;A speciális funkciók beállítása előtt adjon hozzá vezérlőket!</translation>
    </message>
    <message>
        <source>Has active random checking configuration</source>
        <translation>Aktív szúrópróbaszerű ellenőrzési konfigurációja van</translation>
    </message>
    <message>
        <source>Has disabled random checking configuration</source>
        <translation>Letiltott szúrópróbaszerű ellenőrzési konfigurációja van</translation>
    </message>
    <message>
        <source>disable all</source>
        <translation>összes letiltása</translation>
    </message>
    <message>
        <source>You have no access to this function</source>
        <translation>Nincs hozzáférése ehhez a funkcióhoz</translation>
    </message>
    <message>
        <source>The view is under editing</source>
        <translation>A nézet szerkesztés alatt áll</translation>
    </message>
    <message>
        <source>There is no config for reader</source>
        <translation>Az olvasóhoz nincs konfiguráció</translation>
    </message>
    <message>
        <source>enable all</source>
        <translation>összes engedélyezése</translation>
    </message>
    <message>
        <source>Do you really want to disable every random checking configuration?</source>
        <translation>Biztosan letiltja az összes szúrópróbaszerű ellenőrzési konfigurációt?</translation>
    </message>
    <message>
        <source>The random checking configurations could not be changed.</source>
        <translation>A szúrópróbaszerű ellenőrzési konfigurációk nem módosíthatók.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AbstractEditActivityDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Párbeszédablak</translation>
    </message>
    <message>
        <source>Edit activity</source>
        <translation>Tevékenység szerkesztése</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>Nyers</translation>
    </message>
    <message>
        <source>Accepted</source>
        <translation>Elfogadott</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Idő</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Időszak</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Ettől</translation>
    </message>
    <message>
        <source>H:mm:ss</source>
        <translation>H:mm:ss</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Eddig</translation>
    </message>
    <message>
        <source>Fixed end</source>
        <translation>Rögzített vége</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>Tevékenység</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategória</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Alapértelmezett</translation>
    </message>
    <message>
        <source>No activity code</source>
        <translation>Nincs tevékenységkód</translation>
    </message>
    <message>
        <source>Until next activity (%1)</source>
        <translation>A következő tevékenységig (%1)</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>nem érhető el</translation>
    </message>
    <message>
        <source>Invalid start time</source>
        <translation>Érvénytelen kezdési idő</translation>
    </message>
    <message>
        <source>Invalid end time</source>
        <translation>Érvénytelen befejezési idő</translation>
    </message>
    <message>
        <source>Start time (%1) has to be earlier than end time (%2)</source>
        <translation>A kezdési időnek (%1) korábbinak kell lennie a befejezési időnél (%2)</translation>
    </message>
    <message>
        <source>There is no next activity for activity end alignment</source>
        <translation>Nincs következő tevékenység, amelyhez a tevékenység vége igazítható</translation>
    </message>
    <message>
        <source>Unable to move an edited interval beyond it&apos;s original bounds. &lt;br/&gt;To move an interval properly, please insert a new interval at &lt;br/&gt;the desired time, and delete it from it&apos;s current position.</source>
        <translation>A szerkesztett időszak nem mozgatható az eredeti határain túl. &lt;br/&gt;Az időszak áthelyezéséhez szúrjon be egy új időszakot &lt;br/&gt;a kívánt időpontban, és törölje a jelenlegi helyéről.</translation>
    </message>
    <message>
        <source>The selected timeframe has been handled by the last day&apos;s shift, &lt;br/&gt; you can not edit in that timeframe.</source>
        <translation>A kiválasztott időszakot az előző nap műszakja kezelte, &lt;br/&gt; ebben az időszakban nem szerkeszthet.</translation>
    </message>
    <message>
        <source>The selected timeframe is out of the bounds of the current shift, &lt;br/&gt; you can not edit in that timeframe.</source>
        <translation>A kiválasztott időszak kívül esik az aktuális műszak határain, &lt;br/&gt; ebben az időszakban nem szerkeszthet.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AbstractLoginDialog</name>
    <message>
        <source>Unknown error occurred during the connection.</source>
        <translation>Ismeretlen hiba történt a kapcsolódás közben.</translation>
    </message>
    <message>
        <source>Invalid username or password.</source>
        <translation>Érvénytelen felhasználónév vagy jelszó.</translation>
    </message>
    <message>
        <source>Brute-force protection active. Please try again later.</source>
        <translation>A próbálkozások elleni védelem bekapcsolt. Próbálja újra később.</translation>
    </message>
    <message>
        <source>This client is incompatible with the server.</source>
        <translation>Ez a kliens nem kompatibilis a szerverrel.</translation>
    </message>
    <message>
        <source>The server supplied an invalid SSL certificate.</source>
        <translation>A szerver érvénytelen SSL-tanúsítványt küldött.</translation>
    </message>
    <message>
        <source>No operator exists with given LDAP identifier.</source>
        <translation>Nincs operátor a megadott LDAP-azonosítóval.</translation>
    </message>
    <message>
        <source>Cannot connect to auth server.</source>
        <translation>Nem sikerült kapcsolódni a hitelesítő szerverhez.</translation>
    </message>
    <message>
        <source>Plugin required to connect: </source>
        <translation>A kapcsolódáshoz szükséges bővítmény: </translation>
    </message>
    <message>
        <source>Server missing required plugin: </source>
        <translation>A szerverről hiányzik a szükséges bővítmény: </translation>
    </message>
    <message>
        <source>No authentication token received.</source>
        <translation>Nem érkezett hitelesítési token.</translation>
    </message>
    <message>
        <source>Database path error</source>
        <translation>Hibás adatbázis-elérési út</translation>
    </message>
    <message>
        <source>Database file not exists</source>
        <translation>Az adatbázisfájl nem létezik</translation>
    </message>
    <message>
        <source>The selected database file no longer exists.</source>
        <translation>A kiválasztott adatbázisfájl már nem létezik.</translation>
    </message>
    <message>
        <source>Database name: </source>
        <translation>Adatbázis neve: </translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Csatlakozás</translation>
    </message>
    <message>
        <source>Connection name</source>
        <translation>Kapcsolat neve</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Beállítások</translation>
    </message>
    <message>
        <source>The identity provider refused the log-in (%1).</source>
        <translation>A személyazonosság-szolgáltató elutasította a bejelentkezést (%1).</translation>
    </message>
    <message>
        <source>The first log-in creates the administrator, whose password must be 5-50 characters long.</source>
        <translation>Az első bejelentkezés hozza létre a rendszergazdát, akinek a jelszava 5-50 karakter hosszú lehet.</translation>
    </message>
    <message>
        <source>The first log-in creates the administrator, whose name must be 3-20 English letters and digits, starting with a letter.</source>
        <translation>Az első bejelentkezés hozza létre a rendszergazdát, akinek a neve 3-20 angol betűből és számjegyből állhat, és betűvel kell kezdődnie.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AbstractPublishCardDialog</name>
    <message>
        <source>Manage photo</source>
        <translation>Fénykép kezelése</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Figyelmeztetés</translation>
    </message>
    <message>
        <source>This operation will reset the ticket rule&apos;s remaining entries for this user as well as restarting the card&apos;s validity.
 Are you sure you want to continue?</source>
        <translation>Ez a művelet visszaállítja a jegyszabály szerinti hátralévő belépések számát ennél a felhasználónál, és újraindítja a kártya érvényességét.
 Biztosan folytatja?</translation>
    </message>
    <message>
        <source>%1/%2</source>
        <translation>%1/%2</translation>
    </message>
    <message>
        <source>No user selected</source>
        <translation>Nincs kijelölt felhasználó</translation>
    </message>
    <message>
        <source>Please select a user before reading a card</source>
        <translation>Kártya olvasása előtt válasszon ki egy felhasználót</translation>
    </message>
    <message>
        <source>The card is already assigned to the current user.</source>
        <translation>A kártya már hozzá van rendelve az aktuális felhasználóhoz.</translation>
    </message>
    <message>
        <source>Save error - Invalid user</source>
        <translation>Mentési hiba - Érvénytelen felhasználó</translation>
    </message>
    <message>
        <source>Visitors must have a name</source>
        <translation>A látogató nevét meg kell adni</translation>
    </message>
    <message>
        <source>Invalid card validity</source>
        <translation>Hibás kártyaérvényesség</translation>
    </message>
    <message>
        <source>Card validity can&apos;t start in the past</source>
        <translation>A kártya érvényessége nem kezdődhet a múltban</translation>
    </message>
    <message>
        <source>Publishing error</source>
        <translation>Kiadási hiba</translation>
    </message>
    <message>
        <source>Publishing a temporary card immediately is not possible, please save the recycle operation first, even if the card is added and recycled in this session!</source>
        <translation>Ideiglenes kártya azonnali kiadása nem lehetséges; előbb mentse az újrahasznosítási műveletet, akkor is, ha a kártyát ebben a munkamenetben adta hozzá és hasznosította újra!</translation>
    </message>
    <message>
        <source>No change</source>
        <translation>Nincs változás</translation>
    </message>
    <message>
        <source>Unable to publish cards, no change occurred</source>
        <translation>A kártyák nem adhatók ki, nem történt változás</translation>
    </message>
    <message>
        <source>No change occurred</source>
        <translation>Nem történt változás</translation>
    </message>
    <message>
        <source>Not allowed to be guest vehicle</source>
        <translation>Nem lehet vendégjármű</translation>
    </message>
    <message>
        <source>Vehicle is not allowed to be used by guest users</source>
        <translation>A járművet vendégfelhasználók nem használhatják</translation>
    </message>
    <message>
        <source>Unspecified guest type is not available for visitors with cards</source>
        <translation>Kártyával rendelkező látogatóknál a meg nem határozott vendégtípus nem választható</translation>
    </message>
    <message>
        <source>Cards under editing</source>
        <translation>Szerkesztés alatt álló kártyák</translation>
    </message>
    <message>
        <source>Do you want to add the entered card number?</source>
        <translation>Hozzá szeretné adni a beírt kártyaszámot?</translation>
    </message>
    <message>
        <source>Deactivate guest</source>
        <translation>Vendég inaktiválása</translation>
    </message>
    <message>
        <source>You are about to recycle %1&apos;s only card.
Do you wish to deactivate %1?</source>
        <translation>%1 egyetlen kártyájának újrahasznosítására készül.
Inaktiválja a következő vendéget: %1?</translation>
    </message>
    <message>
        <source>Activate guest</source>
        <translation>Vendég aktiválása</translation>
    </message>
    <message>
        <source>You have assigned a card to an inactive guest.
Do you wish to activate %1?</source>
        <translation>Inaktív vendéghez rendelt kártyát.
Aktiválja a következő vendéget: %1?</translation>
    </message>
    <message>
        <source>Automatic upload failed</source>
        <translation>Az automatikus feltöltés sikertelen</translation>
    </message>
    <message>
        <source>Unknown error occurred while trying to upload changes immediately, please upload them manually.</source>
        <translation>Ismeretlen hiba történt a változtatások azonnali feltöltése közben, töltse fel őket kézzel.</translation>
    </message>
    <message>
        <source>Ambiguous card operation</source>
        <translation>Nem egyértelmű kártyaművelet</translation>
    </message>
    <message>
        <source>The recycled and the added card to visitor %1 was the same.
Only the recycle process will be applied.</source>
        <translation>Az újrahasznosított és a hozzáadott kártya azonos volt a következő látogatónál: %1.
Csak az újrahasznosítás lesz végrehajtva.</translation>
    </message>
    <message>
        <source>Error occurred during saving changes.</source>
        <translation>Hiba történt a változtatások mentése közben.</translation>
    </message>
    <message>
        <source>Error during saving</source>
        <translation>Hiba mentés közben</translation>
    </message>
    <message>
        <source>Cannot extract exception</source>
        <translation>A kivétel adatai nem olvashatók ki</translation>
    </message>
    <message>
        <source>Invalid card type</source>
        <translation>Érvénytelen kártyatípus</translation>
    </message>
    <message>
        <source>Only guest and temporary cards can be recycled.</source>
        <translation>Csak vendég- és ideiglenes kártyák hasznosíthatók újra.</translation>
    </message>
    <message>
        <source>Unable to find a replaced card</source>
        <translation>Nem található a helyettesített kártya</translation>
    </message>
    <message>
        <source>Can&apos;t find the replaced card for this temporary card.</source>
        <translation>Nem található az ideiglenes kártya által helyettesített kártya.</translation>
    </message>
    <message>
        <source>Inconsistency in cards</source>
        <translation>Ellentmondás a kártyaadatokban</translation>
    </message>
    <message>
        <source>Card not found.</source>
        <translation>A kártya nem található.</translation>
    </message>
    <message>
        <source>Card does not exist</source>
        <translation>A kártya nem létezik</translation>
    </message>
    <message>
        <source>Inconsistency</source>
        <translation>Ellentmondás</translation>
    </message>
    <message>
        <source>Different number of replacement and replaced cards.</source>
        <translation>A helyettesítő és a helyettesített kártyák száma eltér.</translation>
    </message>
    <message>
        <source>Card replaces itself.</source>
        <translation>A kártya önmagát helyettesíti.</translation>
    </message>
    <message>
        <source>Asymmetry in replaced and replacement cards.</source>
        <translation>A helyettesített és a helyettesítő kártyák nem felelnek meg egymásnak.</translation>
    </message>
    <message>
        <source>Invalid data</source>
        <translation>Érvénytelen adatok</translation>
    </message>
    <message>
        <source>Cannot publish temporary cards without replacing an existing card.</source>
        <translation>Ideiglenes kártya csak egy meglévő kártya helyettesítésével adható ki.</translation>
    </message>
    <message>
        <source>Cannot publish temporary cards without a defined validity.</source>
        <translation>Ideiglenes kártya csak megadott érvényességgel adható ki.</translation>
    </message>
    <message>
        <source>Invalid card function.</source>
        <translation>Érvénytelen kártyafunkció.</translation>
    </message>
    <message>
        <source>User not found.</source>
        <translation>A felhasználó nem található.</translation>
    </message>
    <message>
        <source>Error saving data.</source>
        <translation>Hiba az adatok mentésekor.</translation>
    </message>
    <message>
        <source> Another administrator may have modified the card during the recycling process.</source>
        <translation> Lehet, hogy egy másik adminisztrátor módosította a kártyát az újrahasznosítás közben.</translation>
    </message>
    <message>
        <source>Duplicated e-mail address</source>
        <translation>Ismétlődő e-mail-cím</translation>
    </message>
    <message>
        <source>The given e-mail address is already used for another user.</source>
        <translation>A megadott e-mail-címet már egy másik felhasználó használja.</translation>
    </message>
    <message>
        <source>Upload error</source>
        <translation>Feltöltési hiba</translation>
    </message>
    <message>
        <source>Error saving photo for visitor. Please check upload folder configuration.</source>
        <translation>Hiba a látogató fényképének mentésekor. Ellenőrizze a feltöltési mappa beállítását.</translation>
    </message>
    <message>
        <source>License plate number already exists.</source>
        <translation>A rendszám már létezik.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AbstractWorkShiftTab</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Workshifts</source>
        <translation>Műszakok</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Előző hónap</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Következő hónap</translation>
    </message>
    <message>
        <source>Hide filters</source>
        <translation>Szűrők elrejtése</translation>
    </message>
    <message>
        <source>Users&apos; monthly activities report</source>
        <translation>Felhasználók havi tevékenységjelentése</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportálás</translation>
    </message>
    <message>
        <source>Reset filters</source>
        <translation>Szűrők visszaállítása</translation>
    </message>
    <message>
        <source>Save filters</source>
        <translation>Szűrők mentése</translation>
    </message>
    <message>
        <source>Load filters</source>
        <translation>Szűrők betöltése</translation>
    </message>
    <message>
        <source>Load shifts</source>
        <translation>Műszakok betöltése</translation>
    </message>
    <message>
        <source>Load shifts automatically</source>
        <translation>Műszakok automatikus betöltése</translation>
    </message>
    <message>
        <source>Work shifts</source>
        <translation>Műszakok</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Felhasználó</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Részleg</translation>
    </message>
    <message>
        <source>Worktime profile</source>
        <translation>Munkaidőprofil</translation>
    </message>
    <message>
        <source>Edit assignments</source>
        <translation>Beosztások szerkesztése</translation>
    </message>
    <message>
        <source>Assign detected shifts</source>
        <translation>Észlelt műszakok hozzárendelése</translation>
    </message>
    <message>
        <source>Assign days off</source>
        <translation>Szabadnapok hozzárendelése</translation>
    </message>
    <message>
        <source>Right click on a cell to edit assignments</source>
        <translation>A beosztások szerkesztéséhez kattintson jobb gombbal egy cellára</translation>
    </message>
    <message>
        <source>You are editing another calendar now. You can&apos;t edit multiple calendars at the same time.</source>
        <translation>Most egy másik naptárat szerkeszt. Egyszerre nem szerkeszthet több naptárat.</translation>
    </message>
    <message>
        <source>(Users not in departments)</source>
        <translation>(Részleg nélküli felhasználók)</translation>
    </message>
    <message>
        <source>(Users not in worktime profile)</source>
        <translation>(Munkaidőprofil nélküli felhasználók)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Mégse</translation>
    </message>
    <message>
        <source>Editor is not open</source>
        <translation>A szerkesztő nincs megnyitva</translation>
    </message>
    <message>
        <source>Nothing is selected</source>
        <translation>Nincs semmi kijelölve</translation>
    </message>
    <message>
        <source>No full access to the selected date(s)</source>
        <translation>Nincs teljes hozzáférés a kiválasztott naphoz vagy napokhoz</translation>
    </message>
    <message>
        <source>One or more selected dates are locked</source>
        <translation>Egy vagy több kiválasztott nap zárolva van</translation>
    </message>
    <message>
        <source>The selection has no detected shifts to assign</source>
        <translation>A kijelölésben nincs hozzárendelhető észlelt műszak</translation>
    </message>
    <message>
        <source>This feature needs full access for the reports page</source>
        <translation>Ehhez a funkcióhoz teljes hozzáférés szükséges a jelentések oldalhoz</translation>
    </message>
    <message>
        <source>Editor is open</source>
        <translation>A szerkesztő meg van nyitva</translation>
    </message>
    <message>
        <source>&lt;br/&gt; Days with delegacies:&lt;br/&gt;</source>
        <translation>&lt;br/&gt; Kiküldetéses napok:&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Delegacy hidden</source>
        <translation>Rejtett kiküldetés</translation>
    </message>
    <message>
        <source>Some delegacies are hidden by day off entries. These delegacies will not be considered because of the active day-off, but they will remain in the calendar. %1</source>
        <translation>Néhány kiküldetést szabadnap-bejegyzés takar. Ezeket az aktív szabadnap miatt a rendszer nem veszi figyelembe, de a naptárban maradnak. %1</translation>
    </message>
    <message>
        <source>Invalid report parameters</source>
        <translation>Érvénytelen jelentésparaméterek</translation>
    </message>
    <message>
        <source>The report of the selected employee is not accessible.</source>
        <translation>A kiválasztott munkatárs jelentése nem érhető el.</translation>
    </message>
    <message>
        <source>Export worktime shift calendar</source>
        <translation>Műszaknaptár exportálása</translation>
    </message>
    <message>
        <source>Export: %1</source>
        <translation>Exportálás: %1</translation>
    </message>
    <message>
        <source>Use the document icon to open the exported file</source>
        <translation>Az exportált fájl megnyitásához használja a dokumentum ikont</translation>
    </message>
    <message>
        <source>The task did not finish properly, please try again!</source>
        <translation>A feladat nem fejeződött be megfelelően, próbálja újra!</translation>
    </message>
    <message>
        <source>Report is being generated.</source>
        <translation>A jelentés készül.</translation>
    </message>
    <message numerus="yes">
        <source>%n user(s)</source>
        <translation>
            <numerusform>%n felhasználó</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::AccessGroupsPage</name>
    <message>
        <source>Access groups</source>
        <translation>Hozzáférési csoportok</translation>
    </message>
    <message>
        <source>Members</source>
        <translation>Tagok</translation>
    </message>
    <message>
        <source>Editing users</source>
        <translation>Felhasználók szerkesztése</translation>
    </message>
    <message>
        <source>Failed to unassign users because some of them are edited at the moment. Please try again later</source>
        <translation>A felhasználók csoportból való eltávolítása nem sikerült, mert némelyiküket éppen szerkesztik. Kérjük, próbálja újra később</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>Azonosító</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Validity</source>
        <translation>Érvényesség</translation>
    </message>
    <message>
        <source>Access group</source>
        <translation>Hozzáférési csoport</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nincs</translation>
    </message>
    <message>
        <source>(Users not in group)</source>
        <translation>(Csoporton kívüli felhasználók)</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Új</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Szerkesztés</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Törlés</translation>
    </message>
    <message>
        <source>Change group</source>
        <translation>Csoport módosítása</translation>
    </message>
    <message>
        <source>No user selected</source>
        <translation>Nincs kijelölt felhasználó</translation>
    </message>
    <message>
        <source>Remove from group</source>
        <translation>Eltávolítás a csoportból</translation>
    </message>
    <message>
        <source>Exactly one group must be selected</source>
        <translation>Pontosan egy csoportot kell kijelölni</translation>
    </message>
    <message>
        <source>Selection contains a built in item </source>
        <translation>A kijelölés beépített elemet tartalmaz </translation>
    </message>
    <message>
        <source>No group selected</source>
        <translation>Nincs kijelölt csoport</translation>
    </message>
    <message>
        <source>Selection contains a built in item</source>
        <translation>A kijelölés beépített elemet tartalmaz</translation>
    </message>
    <message>
        <source>One or more selected rows are not users</source>
        <translation>Egy vagy több kijelölt sor nem felhasználó</translation>
    </message>
    <message>
        <source>None of the selected users are in an access group</source>
        <translation>A kijelölt felhasználók egyike sem tagja hozzáférési csoportnak</translation>
    </message>
    <message>
        <source>New access group</source>
        <translation>Új hozzáférési csoport</translation>
    </message>
    <message>
        <source>Edit access group</source>
        <translation>Hozzáférési csoport szerkesztése</translation>
    </message>
    <message>
        <source>Change access group</source>
        <translation>Hozzáférési csoport módosítása</translation>
    </message>
    <message>
        <source>Delete access group?</source>
        <translation>Törli a hozzáférési csoportot?</translation>
    </message>
    <message>
        <source>Do you really want to delete selected access group(s)?</source>
        <translation>Valóban törölni szeretné a kijelölt hozzáférési csoport(ok)at?</translation>
    </message>
    <message>
        <source>Remove from group?</source>
        <translation>Eltávolítja a csoportból?</translation>
    </message>
    <message>
        <source>Do you really want to remove the selected user(s) from access group?</source>
        <translation>Valóban el szeretné távolítani a kijelölt felhasználó(ka)t a hozzáférési csoportból?</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AccessMapPage</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Special cards</source>
        <translation>Speciális kártyák</translation>
    </message>
    <message>
        <source>Editing in progress</source>
        <translation>Szerkesztés folyamatban</translation>
    </message>
    <message>
        <source>Access map editing is in progress. Please finish editing before changing special card settings</source>
        <translation>A hozzáférési térkép szerkesztése folyamatban van. Kérjük, fejezze be a szerkesztést, mielőtt módosítja a speciális kártyák beállításait</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AccessMapWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>save and upload</source>
        <translation>mentés és feltöltés</translation>
    </message>
    <message>
        <source>Table of access privileges</source>
        <translation>Hozzáférési jogosultságok táblázata</translation>
    </message>
    <message>
        <source>Open in window</source>
        <translation>Megnyitás ablakban</translation>
    </message>
    <message>
        <source>Hide filters</source>
        <translation>Szűrők elrejtése</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportálás</translation>
    </message>
    <message>
        <source>Save filters</source>
        <translation>Szűrők mentése</translation>
    </message>
    <message>
        <source>Load filters</source>
        <translation>Szűrők betöltése</translation>
    </message>
    <message>
        <source>Reset filters</source>
        <translation>Szűrők alaphelyzetbe állítása</translation>
    </message>
    <message>
        <source>Show empty zones/groups</source>
        <translation>Üres zónák/csoportok megjelenítése</translation>
    </message>
    <message>
        <source>Access map</source>
        <translation>Hozzáférési térkép</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Visszaállítás</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Alany</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Helyszín</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Felhasználók</translation>
    </message>
    <message>
        <source>Access groups</source>
        <translation>Hozzáférési csoportok</translation>
    </message>
    <message>
        <source>Guest Types</source>
        <translation>Vendégtípusok</translation>
    </message>
    <message>
        <source>Vehicles</source>
        <translation>Járművek</translation>
    </message>
    <message>
        <source>Vehicle groups</source>
        <translation>Járműcsoportok</translation>
    </message>
    <message>
        <source>Access zones</source>
        <translation>Hozzáférési zónák</translation>
    </message>
    <message>
        <source>Readers</source>
        <translation>Olvasók</translation>
    </message>
    <message>
        <source>Vehicle entry points</source>
        <translation>Járműbehajtási pontok</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Figyelmeztetés</translation>
    </message>
    <message>
        <source>Only 3 external access map windows are supported.</source>
        <translation>Legfeljebb 3 külső hozzáférésitérkép-ablak támogatott.</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Dátum</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Megjelenítés</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Idő</translation>
    </message>
    <message>
        <source>Desired privileges</source>
        <translation>Kívánt jogosultságok</translation>
    </message>
    <message>
        <source>Uploaded privileges</source>
        <translation>Feltöltött jogosultságok</translation>
    </message>
    <message>
        <source>Hide overview</source>
        <translation>Áttekintés elrejtése</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Összes kijelölése</translation>
    </message>
    <message>
        <source>Show overview</source>
        <translation>Áttekintés megjelenítése</translation>
    </message>
    <message>
        <source>&lt;p&gt;No privileges are defined in the system.&lt;/p&gt;&lt;div style=&quot;text-align: left;&quot;&gt;&lt;ol&gt;&lt;li&gt;Create or import users in &apos;Users and departments&apos; page.&lt;/li&gt;&lt;li&gt;Set up controllers in &apos;Controllers&apos; page.&lt;/li&gt;&lt;li&gt;Create your time profiles in &apos;Time profiles&apos; page.&lt;/li&gt;&lt;li&gt;Set up the privileges in &apos;Access privileges&apos; page.&lt;/li&gt;&lt;/ol&gt;&lt;/div&gt;</source>
        <translation>&lt;p&gt;A rendszerben nincs megadva jogosultság.&lt;/p&gt;&lt;div style=&quot;text-align: left;&quot;&gt;&lt;ol&gt;&lt;li&gt;Hozzon létre vagy importáljon felhasználókat a &apos;Felhasználók és részlegek&apos; oldalon.&lt;/li&gt;&lt;li&gt;Állítsa be a vezérlőket a &apos;Vezérlők&apos; oldalon.&lt;/li&gt;&lt;li&gt;Hozza létre az időprofiljait az &apos;Időprofilok&apos; oldalon.&lt;/li&gt;&lt;li&gt;Állítsa be a jogosultságokat a &apos;Hozzáférési jogosultságok&apos; oldalon.&lt;/li&gt;&lt;/ol&gt;&lt;/div&gt;</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AccessPrivilegeTab</name>
    <message>
        <source>Subjects</source>
        <translation>Alanyok</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Helyszínek</translation>
    </message>
    <message>
        <source>Access privileges</source>
        <translation>Hozzáférési jogosultságok</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Alany</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Helyszín</translation>
    </message>
    <message>
        <source>Timeprofile</source>
        <translation>Időprofil</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nincs</translation>
    </message>
    <message>
        <source>Grantor</source>
        <translation>Engedélyező</translation>
    </message>
    <message>
        <source>Granted on</source>
        <translation>Engedélyezés dátuma</translation>
    </message>
    <message>
        <source>Access zones</source>
        <translation>Hozzáférési zónák</translation>
    </message>
    <message>
        <source>Readers</source>
        <translation>Olvasók</translation>
    </message>
    <message>
        <source>Vehicle entry points</source>
        <translation>Járműbehajtási pontok</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Felhasználók</translation>
    </message>
    <message>
        <source>Access groups</source>
        <translation>Hozzáférési csoportok</translation>
    </message>
    <message>
        <source>Vehicles</source>
        <translation>Járművek</translation>
    </message>
    <message>
        <source>Vehicle groups</source>
        <translation>Járműcsoportok</translation>
    </message>
    <message>
        <source>Change privileges</source>
        <translation>Jogosultságok módosítása</translation>
    </message>
    <message>
        <source>No row selected</source>
        <translation>Nincs kijelölt sor</translation>
    </message>
    <message>
        <source>Selected row is built in</source>
        <translation>A kijelölt sor beépített</translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation>Visszavonás</translation>
    </message>
    <message>
        <source>View by locations</source>
        <translation>Nézet helyszínek szerint</translation>
    </message>
    <message>
        <source>View by subjects</source>
        <translation>Nézet alanyok szerint</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Figyelmeztetés</translation>
    </message>
    <message>
        <source>The selected access privileges will be revoked. Continue?</source>
        <translation>A kijelölt hozzáférési jogosultságok visszavonásra kerülnek. Folytatja?</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AccessPrivilegesPage</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>New privileges</source>
        <translation>Új jogosultságok</translation>
    </message>
    <message>
        <source>Special cards</source>
        <translation>Speciális kártyák</translation>
    </message>
    <message>
        <source>Add Privileges</source>
        <translation>Jogosultságok hozzáadása</translation>
    </message>
    <message>
        <source>Change Privileges</source>
        <translation>Jogosultságok módosítása</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AddAccessGroupDialog</name>
    <message>
        <source>Access group</source>
        <translation>Hozzáférési csoport</translation>
    </message>
    <message>
        <source>Access group name</source>
        <translation>Hozzáférési csoport neve</translation>
    </message>
    <message>
        <source>Upload immediately</source>
        <translation>Azonnali feltöltés</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Felhasználók</translation>
    </message>
    <message>
        <source>Members</source>
        <translation>Tagok</translation>
    </message>
    <message>
        <source>Change access group</source>
        <translation>Hozzáférési csoport módosítása</translation>
    </message>
    <message>
        <source>Add new access group</source>
        <translation>Új hozzáférési csoport hozzáadása</translation>
    </message>
    <message>
        <source>(None)</source>
        <translation>(Nincs)</translation>
    </message>
    <message>
        <source>Invalid access group name.</source>
        <translation>Érvénytelen hozzáférési csoportnév.</translation>
    </message>
    <message>
        <source>The name has already been taken</source>
        <translation>Ez a név már foglalt</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AddLPRDialogBase</name>
    <message>
        <source>License plate recognizer</source>
        <translation>Rendszámfelismerő</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Általános</translation>
    </message>
    <message>
        <source>LPR Type</source>
        <translation>Rendszámfelismerő típusa</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP-cím</translation>
    </message>
    <message>
        <source>Number of channels</source>
        <translation>Csatornák száma</translation>
    </message>
    <message>
        <source>Data port</source>
        <translation>Adatport</translation>
    </message>
    <message>
        <source>Controller port</source>
        <translation>Vezérlő port</translation>
    </message>
    <message>
        <source>Readers by channel</source>
        <translation>Olvasók csatornánként</translation>
    </message>
    <message>
        <source>The LPR must have a name between 2 and 50 characters.</source>
        <translation>A rendszámfelismerő neve 2 és 50 karakter közötti legyen.</translation>
    </message>
    <message>
        <source>Every channel must have a valid access mode</source>
        <translation>Minden csatornának érvényes belépési móddal kell rendelkeznie</translation>
    </message>
    <message>
        <source>Only one reader is allowed to be set when access mode
is &quot;License plate only&quot; or &quot;User OR license plate&quot;</source>
        <translation>Csak egy olvasó állítható be, ha a belépési mód
&quot;Csak rendszám&quot; vagy &quot;Felhasználó VAGY rendszám&quot;</translation>
    </message>
    <message>
        <source>Your data port is already used by another LPR.
Please choose a different port!</source>
        <translation>Az adatportot már egy másik rendszámfelismerő használja.
Válasszon másik portot!</translation>
    </message>
    <message>
        <source>Your controller port is already used by another LPR.
Please choose a different port!</source>
        <translation>A vezérlőportot már egy másik rendszámfelismerő használja.
Válasszon másik portot!</translation>
    </message>
    <message>
        <source>Your data port is the same as your controller port.
Please choose unique ports!</source>
        <translation>Az adatport megegyezik a vezérlőporttal.
Válasszon különböző portokat!</translation>
    </message>
    <message>
        <source>The IP address of the LPR is not valid.</source>
        <translation>A rendszámfelismerő IP-címe érvénytelen.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AddTimeProfileDialog</name>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Timelines:</source>
        <translation>Idősávok:</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Szín</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>Szabályok</translation>
    </message>
    <message>
        <source>Door timelines (max N) - default operation is X</source>
        <translation>Ajtó-idősávok (max. N) – az alapértelmezett működés: X</translation>
    </message>
    <message>
        <source>font-size: 11px; font-family: &quot;Open Sans&quot;;</source>
        <translation>font-size: 11px; font-family: &quot;Open Sans&quot;;</translation>
    </message>
    <message>
        <source>No range.</source>
        <translation>Nincs tartomány.</translation>
    </message>
    <message>
        <source>#scrollArea{background-color: transparent;}</source>
        <translation>#scrollArea{background-color: transparent;}</translation>
    </message>
    <message>
        <source>#scrollAreaWidgetContents{background:transparent;}</source>
        <translation>#scrollAreaWidgetContents{background:transparent;}</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Előnézet</translation>
    </message>
    <message>
        <source>Allowed time ranges (max %1)</source>
        <translation>Engedélyezett időtartományok (max. %1)</translation>
    </message>
    <message>
        <source>No ranges defined yet.</source>
        <translation>Még nincsenek időtartományok megadva.</translation>
    </message>
    <message>
        <source>There are timelines with no allowed ranges defined. They will deny access daylong by default. Continue?</source>
        <translation>Vannak olyan idősávok, amelyekhez nincs engedélyezett időtartomány megadva. Ezek alapértelmezés szerint egész nap megtagadják a hozzáférést. Folytatja?</translation>
    </message>
    <message>
        <source>Time profiles must have at least one timeline.</source>
        <translation>Az időprofiloknak legalább egy idősávval kell rendelkezniük.</translation>
    </message>
    <message>
        <source>The timeprofile will be displayed with the selected color on the access map for visiblity</source>
        <translation>Az időprofil a kiválasztott színnel jelenik meg a hozzáférési térképen a jobb láthatóság érdekében</translation>
    </message>
    <message>
        <source>%1 Clone</source>
        <translation>%1 másolata</translation>
    </message>
    <message>
        <source>Time profiles must have a name between 3 and 50 characters.</source>
        <translation>Az időprofil nevének 3 és 50 karakter közötti hosszúságúnak kell lennie.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AddUserDialogVexa</name>
    <message>
        <source>Dialog</source>
        <translation>Párbeszédablak</translation>
    </message>
    <message>
        <source>Basic info</source>
        <translation>Alapadatok</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Letiltva</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Letiltás</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Keresztnév</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Vezetéknév</translation>
    </message>
    <message>
        <source>Displayed name</source>
        <translation>Megjelenített név</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Részleg</translation>
    </message>
    <message>
        <source>Job title</source>
        <translation>Beosztás</translation>
    </message>
    <message>
        <source>Access group</source>
        <translation>Belépési csoport</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Telefonszám</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Nyelv</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>Felhasználóazonosító</translation>
    </message>
    <message>
        <source>(not available)</source>
        <translation>(nem elérhető)</translation>
    </message>
    <message>
        <source>PIN code</source>
        <translation>PIN-kód</translation>
    </message>
    <message>
        <source>Validity</source>
        <translation>Érvényesség</translation>
    </message>
    <message>
        <source>yyyy.MM.dd</source>
        <translation>yyyy.MM.dd</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Valid to</source>
        <translation>Érvényesség vége</translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation>Határozatlan</translation>
    </message>
    <message>
        <source>Handicapped</source>
        <translation>Mozgáskorlátozott</translation>
    </message>
    <message>
        <source>Change photo</source>
        <translation>Fénykép módosítása</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Fénykép</translation>
    </message>
    <message>
        <source>Additional info</source>
        <translation>További adatok</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>Nem</translation>
    </message>
    <message>
        <source>Date of birth</source>
        <translation>Születési dátum</translation>
    </message>
    <message>
        <source>ID number</source>
        <translation>Személyi igazolvány száma</translation>
    </message>
    <message>
        <source>Employee number</source>
        <translation>Törzsszám</translation>
    </message>
    <message>
        <source>FEOR</source>
        <translation>FEOR</translation>
    </message>
    <message>
        <source>Qualifications</source>
        <translation>Végzettség</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Telephely</translation>
    </message>
    <message>
        <source>Office/Room number</source>
        <translation>Iroda/szobaszám</translation>
    </message>
    <message>
        <source>Nationality</source>
        <translation>Állampolgárság</translation>
    </message>
    <message>
        <source>Tax number</source>
        <translation>Adóazonosító jel</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Cím</translation>
    </message>
    <message>
        <source>LDAP identifier</source>
        <translation>LDAP-azonosító</translation>
    </message>
    <message>
        <source>External Id</source>
        <translation>Külső azonosító</translation>
    </message>
    <message>
        <source>Card settings</source>
        <translation>Kártyabeállítások</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>Kártyák</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Save and continue</source>
        <translation>Mentés és folytatás</translation>
    </message>
    <message>
        <source>Upload immediately</source>
        <translation>Azonnali feltöltés</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AdvancedControllersTabBase</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Controllers</source>
        <translation>Vezérlők</translation>
    </message>
    <message>
        <source>No controllers available.&lt;br/&gt;Please add controllers before setting up advanced features!</source>
        <translation>Nincs elérhető vezérlő.&lt;br/&gt;A speciális funkciók beállítása előtt vegyen fel vezérlőket!</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AlertCameraViewer</name>
    <message>
        <source>Outside</source>
        <translation>Kint</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Bent</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AlertCardsView</name>
    <message>
        <source>Cameras</source>
        <translation>Kamerák</translation>
    </message>
    <message>
        <source>Dismiss all</source>
        <translation>Összes elvetése</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AlertViewer</name>
    <message>
        <source>Event</source>
        <translation>Esemény</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Helyszín</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Elvetés</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Idő</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Felhasználó</translation>
    </message>
    <message>
        <source>Outside</source>
        <translation>Kint</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Bent</translation>
    </message>
    <message>
        <source>Dismiss all</source>
        <translation>Összes elvetése</translation>
    </message>
    <message>
        <source>No alerts with cameras</source>
        <translation>Nincs kamerás riasztás</translation>
    </message>
    <message>
        <source>There are no alerts with assigned cameras.</source>
        <translation>Nincs olyan riasztás, amelyhez kamera van rendelve.</translation>
    </message>
    <message>
        <source>yyyy.MM.dd hh:mm:ss</source>
        <translation>yyyy.MM.dd hh:mm:ss</translation>
    </message>
    <message>
        <source>Outside: </source>
        <translation>Kint: </translation>
    </message>
    <message>
        <source>Inside: </source>
        <translation>Bent: </translation>
    </message>
</context>
<context>
    <name>sarvik::client::AlertWidget</name>
    <message>
        <source>Alarm</source>
        <translation>Riasztás</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AlertsDashboardWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Last alert</source>
        <translation>Utolsó riasztás</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Ismeretlen</translation>
    </message>
    <message>
        <source>No user</source>
        <translation>Nincs felhasználó</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Riasztások</translation>
    </message>
    <message>
        <source>No alert</source>
        <translation>Nincs riasztás</translation>
    </message>
    <message>
        <source>No last date</source>
        <translation>Nincs dátum</translation>
    </message>
    <message>
        <source>No last reader</source>
        <translation>Nincs olvasó</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AnitPassbackAreaReaderSettings</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>%1: in</source>
        <translation>%1: be</translation>
    </message>
    <message>
        <source>%1: out</source>
        <translation>%1: ki</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AntiPassbackAreaDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Párbeszédablak</translation>
    </message>
    <message>
        <source>Area settings</source>
        <translation>Terület beállításai</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Be</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Ki</translation>
    </message>
    <message>
        <source>%1 - Antipassback area %2</source>
        <translation>%1 - %2 anti-passback terület</translation>
    </message>
    <message numerus="yes">
        <source>%n reader(s) of this area cannot be listed here; they stay in the area.</source>
        <translation>
            <numerusform>A terület %n olvasója itt nem listázható; a területen maradnak.</numerusform>
        </translation>
    </message>
    <message>
        <source>Name cannot be empty.</source>
        <translation>A név nem lehet üres.</translation>
    </message>
    <message>
        <source>Name&apos;s length must be between 3 and 50 characters.</source>
        <translation>A név hossza 3 és 50 karakter között kell legyen.</translation>
    </message>
    <message>
        <source>At least one &apos;in&apos; and one &apos;out&apos; readers are necessary.</source>
        <translation>Legalább egy „be” és egy „ki” olvasó szükséges.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AntiPassbackControllersTab</name>
    <message>
        <source>Controller</source>
        <translation>Vezérlő</translation>
    </message>
    <message>
        <source>Has active anti-passback configuration</source>
        <translation>Aktív anti-passback beállítása van</translation>
    </message>
    <message>
        <source>Has disabled anti-passback configuration</source>
        <translation>Kikapcsolt anti-passback beállítása van</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AntiPassbackDetailsView</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Anti-passback method</source>
        <translation>Anti-passback módszer</translation>
    </message>
    <message>
        <source>for</source>
        <translation>ennyi ideig:</translation>
    </message>
    <message>
        <source>Alert on violation</source>
        <translation>Riasztás megsértéskor</translation>
    </message>
    <message>
        <source>Areas</source>
        <translation>Területek</translation>
    </message>
    <message>
        <source>Area settings  - select an area</source>
        <translation>Terület beállításai  - válasszon területet</translation>
    </message>
    <message>
        <source>Prevent immediate returning</source>
        <translation>Azonnali visszatérés megakadályozása</translation>
    </message>
    <message>
        <source>Anti-passback settings - select a controller</source>
        <translation>Anti-passback beállítások - válasszon vezérlőt</translation>
    </message>
    <message>
        <source>Prevention mode</source>
        <translation>Megakadályozás módja</translation>
    </message>
    <message>
        <source> sec</source>
        <translation> mp</translation>
    </message>
    <message>
        <source>Hold-up delay</source>
        <translation>Visszatartási késleltetés</translation>
    </message>
    <message>
        <source>Return time</source>
        <translation>Visszatérési idő</translation>
    </message>
    <message>
        <source>Exceptions</source>
        <translation>Kivételek</translation>
    </message>
    <message>
        <source>Global and controller local settings can&apos;t be edited at the same time!</source>
        <translation>A globális és a vezérlő helyi beállításai nem szerkeszthetők egyszerre!</translation>
    </message>
    <message>
        <source>Anti-passback settings - %1</source>
        <translation>Anti-passback beállítások - %1</translation>
    </message>
    <message>
        <source>Area settings%1%2</source>
        <translation>Terület beállításai%1%2</translation>
    </message>
    <message>
        <source>No controller selected</source>
        <translation>Nincs kiválasztott vezérlő</translation>
    </message>
    <message>
        <source>Select a controller first</source>
        <translation>Először válasszon vezérlőt</translation>
    </message>
    <message>
        <source>Anti-passback area</source>
        <translation>Anti-passback terület</translation>
    </message>
    <message>
        <source>There are not enough free readers to create a new area.</source>
        <translation>Nincs elég szabad olvasó új terület létrehozásához.</translation>
    </message>
    <message>
        <source>Add new anti-passback configuration</source>
        <translation>Új anti-passback beállítás hozzáadása</translation>
    </message>
    <message>
        <source>Edit anti-passback configuration</source>
        <translation>Anti-passback beállítás szerkesztése</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AntiPassbackPageVexa</name>
    <message>
        <source>disable all</source>
        <translation>összes kikapcsolása</translation>
    </message>
    <message>
        <source>reset all</source>
        <translation>összes visszaállítása</translation>
    </message>
    <message>
        <source>enable all</source>
        <translation>összes bekapcsolása</translation>
    </message>
    <message>
        <source>Requires privilege</source>
        <translation>Jogosultság szükséges</translation>
    </message>
    <message>
        <source>Tab is under editing.</source>
        <translation>A lap szerkesztés alatt áll.</translation>
    </message>
    <message>
        <source>None of the tabs has config.</source>
        <translation>Egyik lapnak sincs beállítása.</translation>
    </message>
    <message>
        <source>Enable all anti-passback areas</source>
        <translation>Az összes anti-passback terület bekapcsolása</translation>
    </message>
    <message>
        <source>Disable all anti-passback areas</source>
        <translation>Az összes anti-passback terület kikapcsolása</translation>
    </message>
    <message>
        <source>Do you want to enable every anti-passback area of every controller?</source>
        <translation>Bekapcsolja minden vezérlő minden anti-passback területét?</translation>
    </message>
    <message>
        <source>Do you want to disable every anti-passback area of every controller?</source>
        <translation>Kikapcsolja minden vezérlő minden anti-passback területét?</translation>
    </message>
    <message>
        <source>The anti-passback areas could not be changed.</source>
        <translation>Az anti-passback területeket nem sikerült módosítani.</translation>
    </message>
    <message>
        <source>Reset all location information</source>
        <translation>Az összes tartózkodási adat visszaállítása</translation>
    </message>
    <message>
        <source>This will reset all users&apos; location. Continue?</source>
        <translation>Ez minden felhasználó tartózkodási helyét visszaállítja. Folytatja?</translation>
    </message>
    <message>
        <source>The users&apos; locations could not be reset.</source>
        <translation>A felhasználók tartózkodási helyét nem sikerült visszaállítani.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AssignDoorProfileDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Párbeszédablak</translation>
    </message>
    <message>
        <source>Select door profile: </source>
        <translation>Ajtóprofil kiválasztása: </translation>
    </message>
    <message>
        <source>Door profile</source>
        <translation>Ajtóprofil</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Ettől:</translation>
    </message>
    <message>
        <source>From time</source>
        <translation>Kezdő időpont</translation>
    </message>
    <message>
        <source>HH:mm</source>
        <translation>HH:mm</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Eddig:</translation>
    </message>
    <message>
        <source>To time</source>
        <translation>Záró időpont</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Korlátlan</translation>
    </message>
    <message>
        <source>Select doors:</source>
        <translation>Ajtók kiválasztása:</translation>
    </message>
    <message>
        <source>All time managers:</source>
        <translation>Kezelők a teljes időszakra:</translation>
    </message>
    <message>
        <source>Do not change managers</source>
        <translation>Kezelők változatlanul hagyása</translation>
    </message>
    <message>
        <source>Change managers</source>
        <translation>Kezelők módosítása</translation>
    </message>
    <message>
        <source>Doors</source>
        <translation>Ajtók</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Felhasználók</translation>
    </message>
    <message>
        <source>The managers will remain the same on every door</source>
        <translation>A kezelők minden ajtón változatlanok maradnak</translation>
    </message>
    <message>
        <source>No door selected</source>
        <translation>Nincs kijelölt ajtó</translation>
    </message>
    <message>
        <source>At least one door must be selected!</source>
        <translation>Legalább egy ajtót ki kell jelölni!</translation>
    </message>
    <message>
        <source>No door profile selected</source>
        <translation>Nincs kiválasztott ajtóprofil</translation>
    </message>
    <message>
        <source>A door profile must be selected!</source>
        <translation>Ki kell választani egy ajtóprofilt!</translation>
    </message>
    <message>
        <source>Invalid interval</source>
        <translation>Érvénytelen időszak</translation>
    </message>
    <message>
        <source>The given interval is invalid, no assignment will be made</source>
        <translation>A megadott időszak érvénytelen, a hozzárendelés nem történik meg</translation>
    </message>
    <message>
        <source>Missing managers</source>
        <translation>Hiányzó kezelők</translation>
    </message>
    <message>
        <source>Adding a managed profile requires at least one manager on each door.</source>
        <translation>Kezelt profil hozzáadásához minden ajtón legalább egy kezelő szükséges.</translation>
    </message>
    <message>
        <source>These doors:
</source>
        <translation>Ezek az ajtók:
</translation>
    </message>
    <message>
        <source>are part of an interlock, thus these doors cannot be used with a profile, which would keep them open.</source>
        <translation>zsilip részei, ezért nem használhatók olyan profillal, amely nyitva tartaná őket.</translation>
    </message>
    <message>
        <source>Interlock problem</source>
        <translation>Zsilipprobléma</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AssignResponsibleUsersDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Párbeszédablak</translation>
    </message>
    <message>
        <source>Assign responsible users</source>
        <translation>Felelős felhasználók hozzárendelése</translation>
    </message>
    <message>
        <source>Departments</source>
        <translation>Részlegek</translation>
    </message>
    <message>
        <source>Responsible users</source>
        <translation>Felelős felhasználók</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AssignmentManager</name>
    <message>
        <source>The selection contains one or more days without read access</source>
        <translation>A kijelölés egy vagy több olyan napot tartalmaz, amelyhez nincs olvasási jogosultság</translation>
    </message>
    <message>
        <source>Current assignments</source>
        <translation>Jelenlegi hozzárendelések</translation>
    </message>
    <message>
        <source>The selection contains one or more deleted users</source>
        <translation>A kijelölés egy vagy több törölt felhasználót tartalmaz</translation>
    </message>
    <message>
        <source>The selection contains one or more days without write access</source>
        <translation>A kijelölés egy vagy több olyan napot tartalmaz, amelyhez nincs írási jogosultság</translation>
    </message>
    <message>
        <source>Unable to assign calendar entries, because the selection includes locked days.</source>
        <translation>A naptárbejegyzések nem rendelhetők hozzá, mert a kijelölés zárolt napokat tartalmaz.</translation>
    </message>
    <message>
        <source>Shifts</source>
        <translation>Műszakok</translation>
    </message>
    <message>
        <source>Extra shifts</source>
        <translation>Extra műszakok</translation>
    </message>
    <message>
        <source>Rest day</source>
        <translation>Pihenőnap</translation>
    </message>
    <message>
        <source>Schedule overtime</source>
        <translation>Túlóra ütemezése</translation>
    </message>
    <message>
        <source>Reset overtime</source>
        <translation>Túlóra visszaállítása</translation>
    </message>
    <message>
        <source>Dismiss failed random checking</source>
        <translation>Sikertelen véletlenszerű ellenőrzés elvetése</translation>
    </message>
    <message>
        <source>Reset random checking dismiss</source>
        <translation>Véletlenszerű ellenőrzés elvetésének visszavonása</translation>
    </message>
    <message>
        <source>Fix day as ...</source>
        <translation>Nap rögzítése mint ...</translation>
    </message>
    <message>
        <source>Fix arrival and leave as ...</source>
        <translation>Érkezés és távozás rögzítése mint ...</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Visszaállítás</translation>
    </message>
    <message>
        <source>Reset day-offs</source>
        <translation>Szabadnapok visszaállítása</translation>
    </message>
    <message>
        <source>Reset shifts</source>
        <translation>Műszakok visszaállítása</translation>
    </message>
    <message>
        <source>Work day</source>
        <translation>Munkanap</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Ismétlés</translation>
    </message>
    <message>
        <source>Copy to users</source>
        <translation>Másolás felhasználókhoz</translation>
    </message>
    <message>
        <source>Current assignments:</source>
        <translation>Jelenlegi hozzárendelések:</translation>
    </message>
    <message>
        <source>Some of the users have no profile in the selection</source>
        <translation>A kijelölésben egyes felhasználóknak nincs profiljuk</translation>
    </message>
    <message>
        <source>Some users have different profiles in the selection</source>
        <translation>A kijelölésben egyes felhasználóknak eltérő profiljuk van</translation>
    </message>
    <message>
        <source>There is no valid shift option for the current selection</source>
        <translation>A jelenlegi kijelöléshez nincs választható érvényes műszak</translation>
    </message>
    <message>
        <source>There is only one shift for this day</source>
        <translation>Erre a napra csak egy műszak van</translation>
    </message>
    <message>
        <source>Day-off</source>
        <translation>Szabadnap</translation>
    </message>
    <message>
        <source>The selection has missing profile assignments.</source>
        <translation>A kijelölésben hiányzó profil-hozzárendelések vannak.</translation>
    </message>
    <message>
        <source>The selection has multiple years.</source>
        <translation>A kijelölés több évet ölel fel.</translation>
    </message>
    <message>
        <source>Some of the users have profiles with inconsistent day off accounting settings</source>
        <translation>Egyes felhasználók profiljainak szabadnap-elszámolási beállításai nem egyeznek</translation>
    </message>
    <message>
        <source>No day-off types available</source>
        <translation>Nincs elérhető szabadnaptípus</translation>
    </message>
    <message>
        <source>Not available on rest days</source>
        <translation>Pihenőnapokon nem érhető el</translation>
    </message>
    <message>
        <source>Default time</source>
        <translation>Alapértelmezett idő</translation>
    </message>
    <message>
        <source>Account for time</source>
        <translation>Idő elszámolása</translation>
    </message>
    <message>
        <source>Time: (%1)</source>
        <translation>Idő: (%1)</translation>
    </message>
    <message>
        <source>Custom time</source>
        <translation>Egyéni idő</translation>
    </message>
    <message>
        <source>Shift based time</source>
        <translation>Műszak szerinti idő</translation>
    </message>
    <message>
        <source>Calendar entry collisions</source>
        <translation>Ütköző naptárbejegyzések</translation>
    </message>
    <message>
        <source>kept as the collision answer said</source>
        <translation>megtartva az ütközésre adott válasz szerint</translation>
    </message>
    <message>
        <source>the user has no calendar</source>
        <translation>a felhasználónak nincs naptára</translation>
    </message>
    <message>
        <source>the shift is unknown or has no work time on that day</source>
        <translation>a műszak ismeretlen, vagy azon a napon nincs munkaideje</translation>
    </message>
    <message>
        <source>the day-off type is not available on rest days</source>
        <translation>a szabadnaptípus pihenőnapokon nem érhető el</translation>
    </message>
    <message>
        <source>Copy entries</source>
        <translation>Bejegyzések másolása</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Figyelmeztetés</translation>
    </message>
    <message>
        <source>The selected dates must be connected.</source>
        <translation>A kiválasztott dátumoknak összefüggőnek kell lenniük.</translation>
    </message>
    <message>
        <source>Repeat entries</source>
        <translation>Bejegyzések ismétlése</translation>
    </message>
    <message>
        <source>Some dayoffs could not be repeated, because the target day was a restday.</source>
        <translation>Néhány szabadnapot nem sikerült megismételni, mert a célnap pihenőnap volt.</translation>
    </message>
    <message>
        <source>Some day off limits has been exceeded.</source>
        <translation>Egyes szabadnapkeretek túllépésre kerültek.</translation>
    </message>
    <message>
        <source>Assign day-offs</source>
        <translation>Szabadnapok hozzárendelése</translation>
    </message>
    <message>
        <source>Custom accounted time</source>
        <translation>Egyéni elszámolt idő</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Naptár</translation>
    </message>
    <message>
        <source>This operation is not available: no dialog is installed for it.</source>
        <translation>Ez a művelet nem érhető el: nincs hozzá telepített párbeszédablak.</translation>
    </message>
    <message>
        <source>No day off was assigned: none of the selected days can take this day-off type.</source>
        <translation>Nem történt szabadnap-hozzárendelés: ez a szabadnaptípus a kijelölt napok egyikére sem adható ki.</translation>
    </message>
    <message>
        <source>No day off was assigned: the selection spans several years or mixes profiles with and without hourly absence accounting.</source>
        <translation>Nem történt szabadnap-hozzárendelés: a kijelölés több évet ölel fel, vagy órás távollét-elszámolású és anélküli profilokat is tartalmaz.</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s): %1</source>
        <translation>
            <numerusform>%n nap: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n selected day(s) were left unchanged:</source>
        <translation>
            <numerusform>%n kijelölt nap változatlan maradt:</numerusform>
        </translation>
    </message>
    <message>
        <source>Pending requests</source>
        <translation>Függő kérelmek</translation>
    </message>
    <message>
        <source>Do you wish to proceed?</source>
        <translation>Folytatja?</translation>
    </message>
    <message>
        <source>(Day off request)</source>
        <translation>(Szabadnapkérelem)</translation>
    </message>
    <message>
        <source>(Day off deletion request)</source>
        <translation>(Szabadnap-törlési kérelem)</translation>
    </message>
    <message>
        <source>(Worktime shift request)</source>
        <translation>(Műszakkérelem)</translation>
    </message>
    <message>
        <source>(Worktime shift deletion request)</source>
        <translation>(Műszaktörlési kérelem)</translation>
    </message>
    <message>
        <source>The following requests will be accepted:
</source>
        <translation>A következő kérelmek elfogadásra kerülnek:
</translation>
    </message>
    <message>
        <source>The following requests will be declined:
</source>
        <translation>A következő kérelmek elutasításra kerülnek:
</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AutomatedReportDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Párbeszédablak</translation>
    </message>
    <message>
        <source>Automated reports</source>
        <translation>Automatikus jelentések</translation>
    </message>
    <message>
        <source>Automated report details</source>
        <translation>Automatikus jelentés részletei</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Saved report</source>
        <translation>Mentett jelentés</translation>
    </message>
    <message>
        <source>Other recipients</source>
        <translation>További címzettek</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Nyelv</translation>
    </message>
    <message>
        <source>SMTP Settings</source>
        <translation>SMTP-beállítások</translation>
    </message>
    <message>
        <source>email</source>
        <translation>e-mail</translation>
    </message>
    <message>
        <source>No e-mail provided</source>
        <translation>Nincs megadva e-mail-cím</translation>
    </message>
    <message>
        <source>No available batch export</source>
        <translation>Nincs elérhető kötegelt exportálás</translation>
    </message>
    <message>
        <source>No automated report selected</source>
        <translation>Nincs kiválasztott automatikus jelentés</translation>
    </message>
    <message>
        <source>new</source>
        <translation>új</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>törlés</translation>
    </message>
    <message>
        <source>disable</source>
        <translation>letiltás</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Angol</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Magyar</translation>
    </message>
    <message>
        <source>The following e-mail addresses will also receive a copy</source>
        <translation>A következő e-mail-címek is kapnak egy másolatot</translation>
    </message>
    <message>
        <source>The sender admin relevant for department access is the original owner of the report: %1</source>
        <translation>A részleghozzáférés szempontjából mérvadó küldő operátor a jelentés eredeti tulajdonosa: %1</translation>
    </message>
    <message>
        <source>Please select or create an automated report to edit its details</source>
        <translation>Válasszon ki vagy hozzon létre egy automatikus jelentést a részletei szerkesztéséhez</translation>
    </message>
    <message>
        <source>There are no available batch exports to use in a report. Please make sure a batch export is saved before setting up automated reports</source>
        <translation>Nincs jelentésben használható kötegelt exportálás. Automatikus jelentés beállítása előtt mentsen egy kötegelt exportálást</translation>
    </message>
    <message>
        <source>Only batch exports are available in automated reports</source>
        <translation>Automatikus jelentésekben csak kötegelt exportálások használhatók</translation>
    </message>
    <message>
        <source>The selected report was not saved as a batch export.</source>
        <translation>A kiválasztott jelentés nem kötegelt exportálásként lett mentve.</translation>
    </message>
    <message>
        <source>Admins to send</source>
        <translation>Címzett operátorok</translation>
    </message>
    <message>
        <source>Save path</source>
        <translation>Mentési útvonal</translation>
    </message>
    <message>
        <source>Automated report %1</source>
        <translation>%1. automatikus jelentés</translation>
    </message>
    <message>
        <source>Deleting automated report rule</source>
        <translation>Automatikus jelentésszabály törlése</translation>
    </message>
    <message>
        <source>Deleting an automated report rule will remove all associated email log entries too. 

Are you sure you want to continue?</source>
        <translation>Az automatikus jelentésszabály törlése a hozzá tartozó összes e-mail-naplóbejegyzést is eltávolítja. 

Biztosan folytatja?</translation>
    </message>
    <message>
        <source>enable</source>
        <translation>engedélyezés</translation>
    </message>
    <message>
        <source> (invalid email format)</source>
        <translation> (érvénytelen e-mail-formátum)</translation>
    </message>
    <message>
        <source>The following e-mail addresses will also receive a copy: 
</source>
        <translation>A következő e-mail-címek is kapnak egy másolatot: 
</translation>
    </message>
    <message>
        <source>The original creator of the report is no longer available,
so these email adresses will not receive report.</source>
        <translation>A jelentés eredeti létrehozója már nem érhető el,
ezért ezek az e-mail-címek nem kapják meg a jelentést.</translation>
    </message>
    <message>
        <source>The operator used for department access for these 
recipients is the original owner of the report: %1</source>
        <translation>E címzettek részleghozzáféréséhez használt 
operátor a jelentés eredeti tulajdonosa: %1</translation>
    </message>
    <message>
        <source>The operator used for department access for these recipients is the original owner of the report: %1,
but it is inactive so these email recipients will no longer receive the report.</source>
        <translation>E címzettek részleghozzáféréséhez használt operátor a jelentés eredeti tulajdonosa: %1,
de inaktív, ezért ezek az e-mail-címzettek már nem kapják meg a jelentést.</translation>
    </message>
    <message>
        <source> - Missed %1</source>
        <translation> - Elmaradt: %1</translation>
    </message>
    <message>
        <source>There are no missed report dates.</source>
        <translation>Nincs elmaradt jelentésidőpont.</translation>
    </message>
    <message>
        <source>Missed report dates: 
</source>
        <translation>Elmaradt jelentésidőpontok: 
</translation>
    </message>
    <message>
        <source>The saved report of &apos;%1&apos; cannot be read: %2</source>
        <translation>A(z) &apos;%1&apos; mentett jelentése nem olvasható: %2</translation>
    </message>
    <message>
        <source>Reports must have a name between 2 and 50 characters.</source>
        <translation>A jelentés nevének 2 és 50 karakter közöttinek kell lennie.</translation>
    </message>
    <message>
        <source>Invalid custom e-mail address: %1</source>
        <translation>Érvénytelen egyéni e-mail-cím: %1</translation>
    </message>
    <message>
        <source>Please provide at least one administrator, e-mail address or save path!</source>
        <translation>Adjon meg legalább egy operátort, e-mail-címet vagy mentési útvonalat!</translation>
    </message>
    <message>
        <source>Missed reports</source>
        <translation>Elmaradt jelentések</translation>
    </message>
    <message>
        <source>In &apos;%1&apos; with the current start date, %2 reports have been missed. These will be sent right after saving. Please review your start date, if the missing reports are not required.

Are you sure you want to continue?</source>
        <translation>A(z) &apos;%1&apos; szabályban a jelenlegi kezdődátummal %2 jelentés maradt el. Ezeket a mentés után azonnal elküldjük. Ha az elmaradt jelentésekre nincs szükség, ellenőrizze a kezdődátumot.

Biztosan folytatja?</translation>
    </message>
    <message>
        <source>Validating save paths</source>
        <translation>Mentési útvonalak ellenőrzése</translation>
    </message>
    <message>
        <source>Invalid save path</source>
        <translation>Érvénytelen mentési útvonal</translation>
    </message>
    <message>
        <source>The save path of an automated report (%1) is not valid. The reports won&apos;t be saved to the given location with these settings.

%2

Are you sure you want to continue?</source>
        <translation>Egy automatikus jelentés (%1) mentési útvonala érvénytelen. Ezekkel a beállításokkal a jelentések nem kerülnek a megadott helyre.

%2

Biztosan folytatja?</translation>
    </message>
    <message>
        <source>Failed to validate paths</source>
        <translation>Az útvonalak ellenőrzése nem sikerült</translation>
    </message>
    <message>
        <source>Failed to validate save path of an automated rule (%1). It is unclear that the given savepaths are valid or not, and report automation may fail. 

%2

Are you sure you want to continue?</source>
        <translation>Egy automatikus szabály (%1) mentési útvonalát nem sikerült ellenőrizni. Nem tudható, hogy a megadott mentési útvonalak érvényesek-e, és a jelentések automatikus készítése meghiúsulhat. 

%2

Biztosan folytatja?</translation>
    </message>
    <message>
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
    <message>
        <source>and %1 more operators</source>
        <translation>és még %1 operátor</translation>
    </message>
    <message>
        <source>and %1 more automated reports</source>
        <translation>és még %1 automatikus jelentés</translation>
    </message>
    <message>
        <source>The following report rules have operators without read access to the full interval of the selected report. These operator will receive the report, but will not see the worktime data in the time intervals without access.
</source>
        <translation>A következő jelentésszabályokban vannak olyan operátorok, akiknek nincs olvasási joguk a kiválasztott jelentés teljes időszakára. Ezek az operátorok megkapják a jelentést, de a hozzáférés nélküli időszakok munkaidőadatait nem látják.
</translation>
    </message>
    <message>
        <source>Do you wish to continue?</source>
        <translation>Folytatja?</translation>
    </message>
    <message>
        <source>Missing access levels</source>
        <translation>Hiányzó hozzáférési szintek</translation>
    </message>
    <message>
        <source>,
and %1 other reports</source>
        <translation>,
és még %1 jelentés</translation>
    </message>
    <message>
        <source>Automated report with absolute date.</source>
        <translation>Automatikus jelentés rögzített dátummal.</translation>
    </message>
    <message>
        <source>The following automated reports set with fixed date:
%1;
We recommend using relative date setting with an automated report.
Are you sure, you want to continue?</source>
        <translation>A következő automatikus jelentések rögzített dátummal vannak beállítva:
%1;
Automatikus jelentéshez relatív dátumbeállítást javaslunk.
Biztosan folytatja?</translation>
    </message>
</context>
<context>
    <name>sarvik::client::BalanceHandlingConfigurationEditor</name>
    <message>
        <source>Remaining time at balance closings can be handled in two ways:&lt;ul&gt;&lt;li&gt; &lt;b&gt;Roll over:&lt;/b&gt; Any remaining time after the closing actions have been executed will be transferred over to the next period.&lt;br/&gt; Negative balance will also be carried over.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Discard: &lt;/b&gt; Any remaining balance (negative or positive) will be removed and the employee&apos;s next period will be reset to start at 0 balance.&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>Az egyenlegzáráskor fennmaradó idő kétféleképpen kezelhető:&lt;ul&gt;&lt;li&gt; &lt;b&gt;Átvitel:&lt;/b&gt; A zárási műveletek végrehajtása után fennmaradó idő átkerül a következő időszakra.&lt;br/&gt; A negatív egyenleg is átvitelre kerül.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Elvetés: &lt;/b&gt; A fennmaradó egyenleg (negatív vagy pozitív) törlődik, és a munkavállaló következő időszaka 0 egyenleggel indul.&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Convert to extra day-off</source>
        <translation>Átváltás extra szabadnapra</translation>
    </message>
    <message>
        <source>Day-off type</source>
        <translation>Szabadnaptípus</translation>
    </message>
    <message>
        <source>Every</source>
        <translation>Minden</translation>
    </message>
    <message>
        <source>Balance converted per unit</source>
        <translation>Egységenként átváltott egyenleg</translation>
    </message>
    <message>
        <source>balance will be converted to day-off as increasing its yearly limit by %1</source>
        <translation>egyenleg szabadnapra lesz átváltva, az éves keretét %1 értékkel növelve</translation>
    </message>
    <message>
        <source>Maximum day-offs converted</source>
        <translation>Átváltott szabadnapok maximuma</translation>
    </message>
    <message>
        <source>Convert to overtime</source>
        <translation>Átváltás túlórára</translation>
    </message>
    <message>
        <source>Overtime type</source>
        <translation>Túlóratípus</translation>
    </message>
    <message>
        <source>(50%)</source>
        <translation>(50%)</translation>
    </message>
    <message>
        <source>Remaining balance will be converted to %1</source>
        <translation>A fennmaradó egyenleg %1 típusú túlórára lesz átváltva</translation>
    </message>
    <message>
        <source>Maximum overtime converted</source>
        <translation>Átváltott túlóra maximuma</translation>
    </message>
    <message>
        <source>Keep minimum balance:</source>
        <translation>Minimális egyenleg megtartása:</translation>
    </message>
    <message>
        <source>Keep minimum balance</source>
        <translation>Minimális egyenleg megtartása</translation>
    </message>
    <message>
        <source>Remaining Time</source>
        <translation>Fennmaradó idő</translation>
    </message>
    <message>
        <source>Roll over</source>
        <translation>Átvitel</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Elvetés</translation>
    </message>
    <message>
        <source>balance will be converted to %1</source>
        <translation>egyenleg %1 értékre lesz átváltva</translation>
    </message>
    <message>
        <source>No suitable day off type</source>
        <translation>Nincs megfelelő szabadnaptípus</translation>
    </message>
    <message>
        <source>No suitable overtime type</source>
        <translation>Nincs megfelelő túlóratípus</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 óra</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 nap</translation>
    </message>
    <message>
        <source>balance will not be converted, since there is no valid day off type</source>
        <translation>egyenleg nem lesz átváltva, mert nincs érvényes szabadnaptípus</translation>
    </message>
    <message>
        <source>balance will be converted to %1 as increasing its yearly limit by %2</source>
        <translation>egyenleg %1 típusú szabadnapra lesz átváltva, az éves keretét %2 értékkel növelve</translation>
    </message>
    <message>
        <source>Remaining balance will not be converted to overtime, since there is no valid type.</source>
        <translation>A fennmaradó egyenleg nem lesz túlórára átváltva, mert nincs érvényes típus.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::BalancePeriodProvider</name>
    <message>
        <source>Periods</source>
        <translation>Időszakok</translation>
    </message>
    <message>
        <source>No period available</source>
        <translation>Nincs elérhető időszak</translation>
    </message>
    <message>
        <source>undefined</source>
        <translation>nem meghatározott</translation>
    </message>
</context>
<context>
    <name>sarvik::client::BalanceReportProfileProvider</name>
    <message>
        <source>Worktime profile</source>
        <translation>Munkaidő-profil</translation>
    </message>
    <message>
        <source>No profile handles balance</source>
        <translation>Egyik profil sem kezel egyenleget</translation>
    </message>
</context>
<context>
    <name>sarvik::client::BatchCardAssignDialog</name>
    <message>
        <source>Assigned cards</source>
        <translation>Hozzárendelt kártyák</translation>
    </message>
    <message>
        <source>Upload immediately</source>
        <translation>Azonnali feltöltés</translation>
    </message>
    <message>
        <source>Assign next card to: </source>
        <translation>Következő kártya hozzárendelése: </translation>
    </message>
    <message>
        <source>Assigning %1 cards, %2 remaining.</source>
        <translation>%1 kártya hozzárendelése, még %2 van hátra.</translation>
    </message>
    <message>
        <source>Card already assigned to user</source>
        <translation>A kártya már hozzá van rendelve egy felhasználóhoz</translation>
    </message>
    <message>
        <source>This card is already assigned to %1. It will be reassigned to %2.</source>
        <translation>A kártya már hozzá van rendelve ehhez a felhasználóhoz: %1. A kártya át lesz rendelve ehhez a felhasználóhoz: %2.</translation>
    </message>
    <message>
        <source>Card issue</source>
        <translation>Kártyaprobléma</translation>
    </message>
    <message>
        <source>Card already assigned</source>
        <translation>A kártya már hozzá van rendelve</translation>
    </message>
    <message>
        <source>This card has already been assigned recently.</source>
        <translation>Ezt a kártyát nemrég már hozzárendelte.</translation>
    </message>
    <message>
        <source>(Unknown)</source>
        <translation>(Ismeretlen)</translation>
    </message>
    <message>
        <source>Card is replaced</source>
        <translation>A kártya helyettesítve van</translation>
    </message>
    <message>
        <source>Cannot change the owner of a replaced card. Card number: %1</source>
        <translation>Helyettesített kártya tulajdonosa nem módosítható. Kártyaszám: %1</translation>
    </message>
    <message>
        <source>Emergency card</source>
        <translation>Vészhelyzeti kártya</translation>
    </message>
    <message>
        <source>Cannot publish an emergency card. Card number: %1</source>
        <translation>Vészhelyzeti kártya nem adható ki. Kártyaszám: %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::BenchmarkTestDialog</name>
    <message>
        <source>Benchmarks</source>
        <translation>Teljesítménytesztek</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Naplók</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Mégse</translation>
    </message>
    <message>
        <source> stopped after </source>
        <translation> leállítva ennyi idő után: </translation>
    </message>
    <message>
        <source> finished in </source>
        <translation> befejeződött ennyi idő alatt: </translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>Tasks are already running. Please wait until they finish!</source>
        <translation>Már futnak feladatok. Kérjük, várja meg, amíg befejeződnek!</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Törlés</translation>
    </message>
    <message>
        <source>Run All</source>
        <translation>Összes futtatása</translation>
    </message>
    <message>
        <source>Run All Parallel</source>
        <translation>Összes futtatása párhuzamosan</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
</context>
<context>
    <name>sarvik::client::BruteforceBannedDialogBase</name>
    <message>
        <source>Lift ban</source>
        <translation>Tiltás feloldása</translation>
    </message>
</context>
<context>
    <name>sarvik::client::BruteforceBannedOperatorsDialog</name>
    <message>
        <source>Users currently banned by password cracking protection</source>
        <translation>A jelszótörés elleni védelem által jelenleg kitiltott felhasználók</translation>
    </message>
    <message>
        <source>Banned operators</source>
        <translation>Tiltott operátorok</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Login name</source>
        <translation>Bejelentkezési név</translation>
    </message>
    <message>
        <source>Lockout ends</source>
        <translation>Kitiltás vége</translation>
    </message>
    <message>
        <source>Lift ban on operator</source>
        <translation>Operátor tiltásának feloldása</translation>
    </message>
    <message>
        <source>Are you sure you want to lift the password cracking protection ban for this operator?</source>
        <translation>Biztosan feloldja ennek az operátornak a jelszótörés elleni védelem miatti tiltását?</translation>
    </message>
    <message>
        <source>Cannot lift ban on operator</source>
        <translation>Az operátor tiltása nem oldható fel</translation>
    </message>
    <message>
        <source>Error occured while trying to lift ban on operator.</source>
        <translation>Hiba történt az operátor tiltásának feloldása közben.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::BruteforceBannedUsersDialog</name>
    <message>
        <source>Users currently banned by password cracking protection</source>
        <translation>A jelszótörés elleni védelem által jelenleg kitiltott felhasználók</translation>
    </message>
    <message>
        <source>Banned users</source>
        <translation>Kitiltott felhasználók</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>Felhasználóazonosító</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Lockout ends</source>
        <translation>Kitiltás vége</translation>
    </message>
    <message>
        <source>Lift ban on user</source>
        <translation>Felhasználó kitiltásának feloldása</translation>
    </message>
    <message>
        <source>Are you sure you want to lift the password cracking protection ban for this user?</source>
        <translation>Biztosan feloldja a jelszótörés elleni védelem kitiltását ennél a felhasználónál?</translation>
    </message>
    <message>
        <source>Cannot lift ban on user</source>
        <translation>A felhasználó kitiltása nem oldható fel</translation>
    </message>
    <message>
        <source>Error occured while trying to lift ban on user.</source>
        <translation>Hiba történt a felhasználó kitiltásának feloldása közben.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::CameraMapObject</name>
    <message>
        <source>Delete camera from map</source>
        <translation>Kamera törlése a térképről</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Megtekintés</translation>
    </message>
    <message>
        <source>ACU color</source>
        <translation>Vezérlő színe</translation>
    </message>
    <message>
        <source>Too many windows</source>
        <translation>Túl sok ablak</translation>
    </message>
    <message>
        <source>There can only be at most three camera views open at the same time</source>
        <translation>Egyszerre legfeljebb három kameranézet lehet nyitva</translation>
    </message>
</context>
<context>
    <name>sarvik::client::CaptureCameraImageDialog</name>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Fókusz</translation>
    </message>
    <message>
        <source>Capture photo</source>
        <translation>Fénykép rögzítése</translation>
    </message>
    <message>
        <source>Retake image</source>
        <translation>Új kép készítése</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Kilépés</translation>
    </message>
    <message>
        <source>Start camera</source>
        <translation>Kamera indítása</translation>
    </message>
    <message>
        <source>Stop camera</source>
        <translation>Kamera leállítása</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Beállítások</translation>
    </message>
    <message>
        <source>No image was captured</source>
        <translation>Nem készült kép</translation>
    </message>
    <message>
        <source>No camera is connected to this computer.</source>
        <translation>Ehhez a számítógéphez nincs kamera csatlakoztatva.</translation>
    </message>
    <message>
        <source>Image capture error</source>
        <translation>Képrögzítési hiba</translation>
    </message>
    <message>
        <source>Camera error</source>
        <translation>Kamerahiba</translation>
    </message>
    <message>
        <source>Focusing...</source>
        <translation>Fókuszálás...</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Feloldás</translation>
    </message>
</context>
<context>
    <name>sarvik::client::CapturePathDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Párbeszédablak</translation>
    </message>
    <message>
        <source>Camera settings</source>
        <translation>Kamerabeállítások</translation>
    </message>
    <message>
        <source>Select folder to save captured videos and screenshots</source>
        <translation>Válassza ki a rögzített videók és képernyőképek mentési mappáját</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Tallózás</translation>
    </message>
    <message>
        <source>Select capture directory</source>
        <translation>Rögzítési mappa kiválasztása</translation>
    </message>
    <message>
        <source>Cannot create path</source>
        <translation>Az elérési út nem hozható létre</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Nem mappa</translation>
    </message>
    <message>
        <source>Path not writable</source>
        <translation>Az elérési út nem írható</translation>
    </message>
</context>
<context>
    <name>sarvik::client::CardHistoryDialog</name>
    <message>
        <source>Card history</source>
        <translation>Kártyatörténet</translation>
    </message>
    <message>
        <source>History of card %1</source>
        <translation>Kártya előzményei: %1</translation>
    </message>
    <message>
        <source>Card history of user %1</source>
        <translation>Felhasználó kártyatörténete: %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::CardHistoryTableModel</name>
    <message>
        <source>Issued on</source>
        <translation>Kiadás ideje</translation>
    </message>
    <message>
        <source>Abolished on</source>
        <translation>Megszüntetés ideje</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Felhasználó</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Kártya</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Állapot</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Fajta</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Funkció</translation>
    </message>
    <message>
        <source>Issuer operator</source>
        <translation>Kiadó operátor</translation>
    </message>
</context>
<context>
    <name>sarvik::client::CardListPageBase</name>
    <message>
        <source>Cards</source>
        <translation>Kártyák</translation>
    </message>
    <message>
        <source>Hide filters</source>
        <translation>Szűrők elrejtése</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportálás</translation>
    </message>
    <message>
        <source>Reset filters</source>
        <translation>Szűrők alaphelyzetbe állítása</translation>
    </message>
    <message>
        <source>Save filters</source>
        <translation>Szűrők mentése</translation>
    </message>
    <message>
        <source>Manage filters</source>
        <translation>Szűrők kezelése</translation>
    </message>
    <message>
        <source>Card number</source>
        <translation>Kártyaszám</translation>
    </message>
    <message>
        <source>(Users not in groups)</source>
        <translation>(Csoport nélküli felhasználók)</translation>
    </message>
    <message>
        <source>(Users not in departments)</source>
        <translation>(Részleg nélküli felhasználók)</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Felhasználó</translation>
    </message>
    <message>
        <source>Access group</source>
        <translation>Hozzáférési csoport</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Részleg</translation>
    </message>
    <message>
        <source>Visitor</source>
        <translation>Látogató</translation>
    </message>
    <message>
        <source>Visitor type</source>
        <translation>Látogatótípus</translation>
    </message>
    <message>
        <source>Card function</source>
        <translation>Kártyafunkció</translation>
    </message>
    <message>
        <source>Card state</source>
        <translation>Kártyaállapot</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Inaktiválás</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Eltávolítás</translation>
    </message>
    <message>
        <source>Mark as lost</source>
        <translation>Megjelölés elveszettként</translation>
    </message>
    <message>
        <source>Card history</source>
        <translation>Kártyatörténet</translation>
    </message>
    <message>
        <source>Not exactly one card selected</source>
        <translation>Nem pontosan egy kártya van kijelölve</translation>
    </message>
    <message>
        <source>Temporary card</source>
        <translation>Ideiglenes kártya</translation>
    </message>
    <message>
        <source>New visitor</source>
        <translation>Új látogató</translation>
    </message>
    <message>
        <source>Recycle cards</source>
        <translation>Kártyák újrahasznosítása</translation>
    </message>
    <message>
        <source>Special cards</source>
        <translation>Speciális kártyák</translation>
    </message>
    <message>
        <source>Card query</source>
        <translation>Kártyalekérdezés</translation>
    </message>
    <message>
        <source>No card selected</source>
        <translation>Nincs kijelölt kártya</translation>
    </message>
    <message>
        <source>Selection contains an unused card</source>
        <translation>A kijelölés nem használt kártyát tartalmaz</translation>
    </message>
    <message>
        <source>Selection contains an emergency card</source>
        <translation>A kijelölés vészhelyzeti kártyát tartalmaz</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Aktiválás</translation>
    </message>
    <message>
        <source>Mark as found</source>
        <translation>Megjelölés megtaláltként</translation>
    </message>
    <message>
        <source>Copy card number to clipboard</source>
        <translation>Kártyaszám másolása a vágólapra</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Hiba</translation>
    </message>
    <message>
        <source>Error activating/deactivating selected cards</source>
        <translation>Hiba a kijelölt kártyák aktiválása/inaktiválása közben</translation>
    </message>
    <message>
        <source>Error marking selected cards</source>
        <translation>Hiba a kijelölt kártyák megjelölése közben</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Figyelmeztetés</translation>
    </message>
    <message>
        <source>Card(s) will be deleted. Are you sure you want to continue?</source>
        <translation>A kártyá(k) törlésre kerül(nek). Biztosan folytatja?</translation>
    </message>
    <message>
        <source>Error removing selected cards</source>
        <translation>Hiba a kijelölt kártyák eltávolítása közben</translation>
    </message>
    <message>
        <source>Some cards are replaced with a temporary card at the moment, and cannot be removed: %1 
Please recycle the temporary cards first</source>
        <translation>Egyes kártyákat jelenleg ideiglenes kártya helyettesít, ezért nem távolíthatók el: %1 
Előbb hasznosítsa újra az ideiglenes kártyákat</translation>
    </message>
    <message>
        <source>The selected card has no owner</source>
        <translation>A kijelölt kártyának nincs tulajdonosa</translation>
    </message>
    <message>
        <source>The selected card is not a user card</source>
        <translation>A kijelölt kártya nem felhasználói kártya</translation>
    </message>
    <message>
        <source>Export cards</source>
        <translation>Kártyák exportálása</translation>
    </message>
    <message>
        <source>All cards matching the current filter will be exported to an Excel document. Select data formatting for the fields.</source>
        <translation>A jelenlegi szűrőnek megfelelő összes kártya egy Excel-dokumentumba kerül. Válassza ki a mezők adatformátumát.</translation>
    </message>
    <message numerus="yes">
        <source>%n card(s)</source>
        <translation>
            <numerusform>%n kártya</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::CardListTableModel</name>
    <message>
        <source>Card number</source>
        <translation>Kártyaszám</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Fajta</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Funkció</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Tulajdonos</translation>
    </message>
    <message>
        <source>Issuer</source>
        <translation>Kiadó</translation>
    </message>
    <message>
        <source>Issued on</source>
        <translation>Kiadás ideje</translation>
    </message>
    <message>
        <source>Validity</source>
        <translation>Érvényesség</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Állapot</translation>
    </message>
</context>
<context>
    <name>sarvik::client::CardQueryDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Párbeszédablak</translation>
    </message>
    <message>
        <source>Card Query</source>
        <translation>Kártyalekérdezés</translation>
    </message>
    <message>
        <source>Personal information</source>
        <translation>Személyes adatok</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Fénykép</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Keresztnév</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Vezetéknév</translation>
    </message>
    <message>
        <source>Displayed name</source>
        <translation>Megjelenített név</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Részleg</translation>
    </message>
    <message>
        <source>Job title</source>
        <translation>Beosztás</translation>
    </message>
    <message>
        <source>Access group</source>
        <translation>Hozzáférési csoport</translation>
    </message>
    <message>
        <source>Card information</source>
        <translation>Kártyaadatok</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Állapot</translation>
    </message>
    <message>
        <source>Issued on</source>
        <translation>Kiadás ideje</translation>
    </message>
    <message>
        <source>Issued by</source>
        <translation>Kiadta</translation>
    </message>
    <message>
        <source>Card type</source>
        <translation>Kártyatípus</translation>
    </message>
    <message>
        <source>Seasonal ticket information</source>
        <translation>Bérletadatok</translation>
    </message>
    <message>
        <source>Uses remaining:</source>
        <translation>Hátralévő alkalmak:</translation>
    </message>
    <message>
        <source>Unused card</source>
        <translation>Nem használt kártya</translation>
    </message>
    <message>
        <source>Select a card</source>
        <translation>Válasszon ki egy kártyát</translation>
    </message>
    <message>
        <source>Get information about a card and its owner.</source>
        <translation>Adatok lekérdezése egy kártyáról és a tulajdonosáról.</translation>
    </message>
    <message>
        <source>Unknown card</source>
        <translation>Ismeretlen kártya</translation>
    </message>
    <message>
        <source>This card is unused or not in the database.</source>
        <translation>Ez a kártya nincs használatban, vagy nem szerepel az adatbázisban.</translation>
    </message>
    <message>
        <source>This card is not currently used</source>
        <translation>Ez a kártya jelenleg nincs használatban</translation>
    </message>
    <message>
        <source>Unused</source>
        <translation>Nem használt</translation>
    </message>
    <message>
        <source>This card is marked as lost. This is the last user it was assigned to.</source>
        <translation>Ez a kártya elveszettként van megjelölve. Ez az utolsó felhasználó, akihez hozzá volt rendelve.</translation>
    </message>
    <message>
        <source>Marked as lost on</source>
        <translation>Elveszettként megjelölés ideje</translation>
    </message>
    <message>
        <source>This card is inactive. This is the last user it was assigned to.</source>
        <translation>Ez a kártya inaktív. Ez az utolsó felhasználó, akihez hozzá volt rendelve.</translation>
    </message>
    <message>
        <source>Inactive since</source>
        <translation>Inaktív ettől</translation>
    </message>
    <message>
        <source>This card is unused. This is the last user it was assigned to.</source>
        <translation>Ez a kártya nincs használatban. Ez az utolsó felhasználó, akihez hozzá volt rendelve.</translation>
    </message>
    <message>
        <source>Unused since</source>
        <translation>Használaton kívül ettől</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Nincs megadva</translation>
    </message>
    <message>
        <source>Unassigned</source>
        <translation>Nincs hozzárendelve</translation>
    </message>
    <message>
        <source>(Hidden)</source>
        <translation>(Rejtett)</translation>
    </message>
    <message>
        <source>Uses remaining: %1/%2</source>
        <translation>Hátralévő alkalmak: %1/%2</translation>
    </message>
</context>
<context>
    <name>sarvik::client::CardSelectorWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Add new card</source>
        <translation>Új kártya hozzáadása</translation>
    </message>
    <message>
        <source>Using system reader</source>
        <translation>Rendszerolvasóval</translation>
    </message>
    <message>
        <source>Manually or with USB reader</source>
        <translation>Kézzel vagy USB-olvasóval</translation>
    </message>
    <message>
        <source>Reader</source>
        <translation>Olvasó</translation>
    </message>
    <message>
        <source>Card number</source>
        <translation>Kártyaszám</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Olvasás</translation>
    </message>
    <message>
        <source>Press read to get card</source>
        <translation>A kártya beolvasásához nyomja meg az Olvasás gombot</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Olvasás folyamatban</translation>
    </message>
    <message>
        <source>Undo last read</source>
        <translation>Utolsó olvasás visszavonása</translation>
    </message>
    <message>
        <source>Input format</source>
        <translation>Beviteli formátum</translation>
    </message>
    <message>
        <source>Add card</source>
        <translation>Kártya hozzáadása</translation>
    </message>
    <message>
        <source>(Serial port) %1</source>
        <translation>(Soros port) %1</translation>
    </message>
    <message>
        <source>Unknown error during loading readers</source>
        <translation>Ismeretlen hiba az olvasók betöltése közben</translation>
    </message>
    <message>
        <source>Loading readers...</source>
        <translation>Olvasók betöltése...</translation>
    </message>
    <message>
        <source>Invalid card format.</source>
        <translation>Érvénytelen kártyaformátum.</translation>
    </message>
    <message>
        <source>No such reader</source>
        <translation>Nincs ilyen olvasó</translation>
    </message>
    <message>
        <source>Unknown error during card read</source>
        <translation>Ismeretlen hiba a kártya olvasása közben</translation>
    </message>
    <message>
        <source>Stop reading</source>
        <translation>Olvasás leállítása</translation>
    </message>
    <message>
        <source>Unknown error during stopping card read</source>
        <translation>Ismeretlen hiba a kártyaolvasás leállítása közben</translation>
    </message>
    <message>
        <source>Already exists</source>
        <translation>Már létezik</translation>
    </message>
    <message>
        <source>This fingerprint has already been registered.</source>
        <translation>Ez az ujjlenyomat már regisztrálva van.</translation>
    </message>
    <message>
        <source>Fingerprint OK</source>
        <translation>Ujjlenyomat rendben</translation>
    </message>
    <message>
        <source>Scan failed, try again.</source>
        <translation>A beolvasás sikertelen, próbálja újra.</translation>
    </message>
    <message>
        <source>Unexpected error while getting card from number</source>
        <translation>Váratlan hiba a kártya szám alapján történő lekérése közben</translation>
    </message>
    <message>
        <source>Unknown error while getting card from number</source>
        <translation>Ismeretlen hiba a kártya szám alapján történő lekérése közben</translation>
    </message>
    <message>
        <source>Adding card...</source>
        <translation>Kártya hozzáadása...</translation>
    </message>
</context>
<context>
    <name>sarvik::client::CardsToRecycleModel</name>
    <message>
        <source>(Nobody)</source>
        <translation>(Senki)</translation>
    </message>
    <message>
        <source>(Unknown)</source>
        <translation>(Ismeretlen)</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Tulajdonos</translation>
    </message>
    <message>
        <source>Card function</source>
        <translation>Kártyafunkció</translation>
    </message>
    <message>
        <source>Card number</source>
        <translation>Kártyaszám</translation>
    </message>
    <message>
        <source>Operations</source>
        <translation>Műveletek</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ChangeAccessPrivileges</name>
    <message>
        <source>sarvik::client::ChangeAccessPrivileges</source>
        <translation>sarvik::client::ChangeAccessPrivileges</translation>
    </message>
    <message>
        <source>column</source>
        <translation>column</translation>
    </message>
    <message>
        <source>Selected Items:</source>
        <translation>Kijelölt elemek:</translation>
    </message>
    <message>
        <source>h1</source>
        <translation>h1</translation>
    </message>
    <message>
        <source>When?</source>
        <translation>Mikor?</translation>
    </message>
    <message>
        <source>h3</source>
        <translation>h3</translation>
    </message>
    <message>
        <source>two-row-blue</source>
        <translation>two-row-blue</translation>
    </message>
    <message>
        <source>Privileges to add:</source>
        <translation>Hozzáadandó jogosultságok:</translation>
    </message>
    <message>
        <source>Upload immediately</source>
        <translation>Azonnali feltöltés</translation>
    </message>
    <message>
        <source>checkbox-row</source>
        <translation>checkbox-row</translation>
    </message>
    <message>
        <source>Click on a row to add edit buttons</source>
        <translation>Kattintson egy sorra a szerkesztőgombok megjelenítéséhez</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Felhasználók</translation>
    </message>
    <message>
        <source>Access groups</source>
        <translation>Hozzáférési csoportok</translation>
    </message>
    <message>
        <source>Vehicles</source>
        <translation>Járművek</translation>
    </message>
    <message>
        <source>Vehicle groups</source>
        <translation>Járműcsoportok</translation>
    </message>
    <message>
        <source>Access zones</source>
        <translation>Hozzáférési zónák</translation>
    </message>
    <message>
        <source>Readers</source>
        <translation>Olvasók</translation>
    </message>
    <message>
        <source>Vehicle entry points</source>
        <translation>Járműbehajtási pontok</translation>
    </message>
    <message>
        <source>Who?</source>
        <translation>Ki?</translation>
    </message>
    <message>
        <source>Where?</source>
        <translation>Hol?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Figyelmeztetés</translation>
    </message>
    <message>
        <source>No subjects and locations selected. Please select them for the new privileges.</source>
        <translation>Nincsenek alanyok és helyszínek kijelölve. Kérjük, jelölje ki őket az új jogosultságokhoz.</translation>
    </message>
    <message>
        <source>No subjects selected. Please select subjects for the new privileges.</source>
        <translation>Nincsenek alanyok kijelölve. Kérjük, jelöljön ki alanyokat az új jogosultságokhoz.</translation>
    </message>
    <message>
        <source>No locations selected. Please select locations for the new privileges.</source>
        <translation>Nincsenek helyszínek kijelölve. Kérjük, jelöljön ki helyszíneket az új jogosultságokhoz.</translation>
    </message>
    <message>
        <source>No time profile selected. Please select a time profile for the new privileges.</source>
        <translation>Nincs időprofil kiválasztva. Kérjük, válasszon időprofilt az új jogosultságokhoz.</translation>
    </message>
    <message>
        <source>No new privileges added. To add privileges, click the bottom left button. Are you sure you want to close the dialog?</source>
        <translation>Nem adott hozzá új jogosultságot. Jogosultságok hozzáadásához kattintson a bal alsó gombra. Biztosan bezárja a párbeszédablakot?</translation>
    </message>
    <message>
        <source>Read-only: you may view the access privileges but not change them.</source>
        <translation>Csak olvasható: a hozzáférési jogosultságokat megtekintheti, de nem módosíthatja.</translation>
    </message>
    <message numerus="yes">
        <source>Add selected items
All (%n combination(s)) will be added</source>
        <translation>
            <numerusform>Kijelöltek hozzáadása
Mind (%n kombináció) hozzáadásra kerül</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::ChangePasswordDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Párbeszédablak</translation>
    </message>
    <message>
        <source>Full name</source>
        <translation>Teljes név</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Nyelv</translation>
    </message>
    <message>
        <source>Previous password</source>
        <translation>Korábbi jelszó</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Új jelszó</translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation>Jelszó megerősítése</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Hibák</translation>
    </message>
    <message>
        <source>Full name must be a name between 2 and 50 characters.</source>
        <translation>A teljes név 2-50 karakter hosszú lehet.</translation>
    </message>
    <message>
        <source>Another operator already has this email address.</source>
        <translation>Ez az e-mail-cím már egy másik operátoré.</translation>
    </message>
    <message>
        <source>You must change your password.</source>
        <translation>Meg kell változtatnia a jelszavát.</translation>
    </message>
    <message>
        <source>Password must be 5-50 characters long.</source>
        <translation>A jelszó 5-50 karakter hosszú lehet.</translation>
    </message>
    <message>
        <source>The password and its confirmation must be the same.</source>
        <translation>A jelszónak és a megerősítésének egyeznie kell.</translation>
    </message>
    <message>
        <source>A previous password cannot be used as new password</source>
        <translation>Korábbi jelszó nem lehet az új jelszó</translation>
    </message>
    <message>
        <source>Password changed</source>
        <translation>Jelszó megváltoztatva</translation>
    </message>
    <message>
        <source>Your password is successfully changed.</source>
        <translation>A jelszava sikeresen megváltozott.</translation>
    </message>
    <message>
        <source>The e-mail address could not be checked.</source>
        <translation>Az e-mail-címet nem sikerült ellenőrizni.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ChangeTrackerLeaveBlocker</name>
    <message>
        <source>Unsaved changes</source>
        <translation>Nem mentett változtatások</translation>
    </message>
    <message>
        <source>There are invalid unsaved changes. Would you like to discard them?</source>
        <translation>Érvénytelen, nem mentett változtatások vannak. Elveti őket?</translation>
    </message>
    <message>
        <source>There are unsaved changes. Would you like to save them before continuing?</source>
        <translation>Nem mentett változtatások vannak. Menti őket a folytatás előtt?</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ColorPickerDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Párbeszédablak</translation>
    </message>
    <message>
        <source>Pick a color</source>
        <translation>Válasszon színt</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Szín</translation>
    </message>
</context>
<context>
    <name>sarvik::client::CompactDaySelectorWidget</name>
    <message>
        <source>Select days</source>
        <translation>Napok kiválasztása</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ComponentLifecycle</name>
    <message>
        <source>Changes stored</source>
        <translation>A módosítások mentve</translation>
    </message>
    <message>
        <source>The changes had already been stored when they were discarded.</source>
        <translation>A módosítások már el voltak mentve, amikor elvetette őket.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ControllerDatasheet</name>
    <message>
        <source>Dialog</source>
        <translation>Párbeszédablak</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Vezérlő</translation>
    </message>
    <message>
        <source>Edit controller settings</source>
        <translation>Vezérlő beállításainak szerkesztése</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Sorozatszám</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Típus</translation>
    </message>
    <message>
        <source>Hardware version</source>
        <translation>Hardververzió</translation>
    </message>
    <message>
        <source>Firmware version</source>
        <translation>Firmware-verzió</translation>
    </message>
    <message>
        <source>Installation date</source>
        <translation>Telepítés dátuma</translation>
    </message>
    <message>
        <source>Last serviced</source>
        <translation>Utolsó szerviz</translation>
    </message>
    <message>
        <source>Tamper info</source>
        <translation>Szabotázs információ</translation>
    </message>
    <message>
        <source>Evacuation area</source>
        <translation>Kiürítési terület</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Megjegyzések</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Hálózat</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP-cím</translation>
    </message>
    <message>
        <source>Netmask</source>
        <translation>Hálózati maszk</translation>
    </message>
    <message>
        <source>Default gateway</source>
        <translation>Alapértelmezett átjáró</translation>
    </message>
    <message>
        <source>Controller port</source>
        <translation>Vezérlő port</translation>
    </message>
    <message>
        <source>Service port</source>
        <translation>Szerviz port</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Állapot</translation>
    </message>
    <message>
        <source>Doors</source>
        <translation>Ajtók</translation>
    </message>
    <message>
        <source>Edit door settings</source>
        <translation>Ajtóbeállítások szerkesztése</translation>
    </message>
    <message>
        <source>Door name</source>
        <translation>Ajtó neve</translation>
    </message>
    <message>
        <source>Type &amp; kind</source>
        <translation>Típus és fajta</translation>
    </message>
    <message>
        <source>Door profile</source>
        <translation>Ajtóprofil</translation>
    </message>
    <message>
        <source>AUX I/O</source>
        <translation>AUX be/ki</translation>
    </message>
    <message>
        <source>Input 1:</source>
        <translation>1. bemenet:</translation>
    </message>
    <message>
        <source>Input 2:</source>
        <translation>2. bemenet:</translation>
    </message>
    <message>
        <source>Relay 1:</source>
        <translation>1. relé:</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Aktiválás</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Inaktiválás</translation>
    </message>
    <message>
        <source>Relay 2:</source>
        <translation>2. relé:</translation>
    </message>
    <message>
        <source>Power supply</source>
        <translation>Tápegység</translation>
    </message>
    <message>
        <source>Edit power supply settings</source>
        <translation>Tápegység beállításainak szerkesztése</translation>
    </message>
    <message>
        <source>Power status</source>
        <translation>Tápellátás állapota</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Feszültség</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Aktuális</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Bemenet</translation>
    </message>
    <message>
        <source>Channel 1</source>
        <translation>1. csatorna</translation>
    </message>
    <message>
        <source>Channel 2</source>
        <translation>2. csatorna</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Akkumulátor</translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation>Kapacitás</translation>
    </message>
    <message>
        <source>Charge current</source>
        <translation>Töltőáram</translation>
    </message>
    <message>
        <source>Estimated lifetime</source>
        <translation>Becsült üzemidő</translation>
    </message>
    <message>
        <source>Last power outage</source>
        <translation>Utolsó áramkimaradás</translation>
    </message>
    <message>
        <source>Expiration date</source>
        <translation>Lejárat dátuma</translation>
    </message>
    <message>
        <source>Battery test</source>
        <translation>Akkumulátorteszt</translation>
    </message>
    <message>
        <source>Test frequency</source>
        <translation>Teszt gyakorisága</translation>
    </message>
    <message>
        <source>Test schedule</source>
        <translation>Teszt ütemezése</translation>
    </message>
    <message>
        <source>Last test</source>
        <translation>Utolsó teszt</translation>
    </message>
    <message>
        <source>Former tests</source>
        <translation>Korábbi tesztek</translation>
    </message>
    <message>
        <source>Controller datasheet</source>
        <translation>Vezérlő adatlapja</translation>
    </message>
    <message>
        <source>The datasheet could not be refreshed; it shows what it showed before.</source>
        <translation>Az adatlap nem frissíthető; a korábbi adatokat mutatja.</translation>
    </message>
    <message>
        <source>The controller is no longer stored.</source>
        <translation>A vezérlő már nincs tárolva.</translation>
    </message>
    <message>
        <source>Controller datasheet - %1%2</source>
        <translation>Vezérlő adatlapja - %1%2</translation>
    </message>
    <message>
        <source> - Deleted</source>
        <translation> - Törölve</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Ismeretlen hiba</translation>
    </message>
    <message>
        <source>Controller profile error</source>
        <translation>Vezérlőprofil hiba</translation>
    </message>
    <message>
        <source>Not yet provided</source>
        <translation>Még nincs megadva</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(nincs megadva)</translation>
    </message>
    <message>
        <source>Tampered right now</source>
        <translation>Éppen szabotázs alatt</translation>
    </message>
    <message>
        <source>Never tampered</source>
        <translation>Soha nem szabotálták</translation>
    </message>
    <message>
        <source>Last tampered: %1</source>
        <translation>Utolsó szabotázs: %1</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Controller seems to be at address: %1</source>
        <translation>A vezérlő úgy tűnik, ezen a címen van: %1</translation>
    </message>
    <message>
        <source>Several doors are in alert</source>
        <translation>Több ajtó riasztásban van</translation>
    </message>
    <message>
        <source>No doors are in alert</source>
        <translation>Egy ajtó sincs riasztásban</translation>
    </message>
    <message>
        <source>AUX settings are active</source>
        <translation>Az AUX beállítások aktívak</translation>
    </message>
    <message>
        <source>No active AUX settings</source>
        <translation>Nincs aktív AUX beállítás</translation>
    </message>
    <message>
        <source>Edit controller</source>
        <translation>Vezérlő szerkesztése</translation>
    </message>
    <message>
        <source>Relay not switched</source>
        <translation>A relé nem kapcsolt</translation>
    </message>
    <message>
        <source>The controller&apos;s relay %1 could not be switched.</source>
        <translation>A vezérlő %1. reléje nem kapcsolható.</translation>
    </message>
    <message>
        <source>No battery</source>
        <translation>Nincs akkumulátor</translation>
    </message>
    <message>
        <source>No power supply</source>
        <translation>Nincs tápegység</translation>
    </message>
    <message>
        <source>%1 V</source>
        <translation>%1 V</translation>
    </message>
    <message>
        <source>%1 A</source>
        <translation>%1 A</translation>
    </message>
    <message>
        <source>%1 Ah</source>
        <translation>%1 Ah</translation>
    </message>
    <message>
        <source>(Estimation not available)</source>
        <translation>(Becslés nem érhető el)</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Soha</translation>
    </message>
    <message>
        <source>%1 - still</source>
        <translation>%1 - még tart</translation>
    </message>
    <message>
        <source>%1 - %2 [%3 mins %4 secs]</source>
        <translation>%1 - %2 [%3 perc %4 mp]</translation>
    </message>
    <message>
        <source>not scheduled</source>
        <translation>nincs ütemezve</translation>
    </message>
    <message>
        <source>Every week</source>
        <translation>Hetente</translation>
    </message>
    <message>
        <source>Every %1 weeks</source>
        <translation>%1 hetente</translation>
    </message>
    <message>
        <source>on %1 at %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Battery status: %1</source>
        <translation>Akkumulátor állapota: %1</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>Battery expired</source>
        <translation>Az akkumulátor lejárt</translation>
    </message>
    <message>
        <source>Not tested yet</source>
        <translation>Még nincs tesztelve</translation>
    </message>
    <message>
        <source>No battery tests performed yet</source>
        <translation>Még nem volt akkumulátorteszt</translation>
    </message>
    <message>
        <source>@ 0 min: %1 V</source>
        <translation>@ 0 perc: %1 V</translation>
    </message>
    <message>
        <source>Average current: %1 A</source>
        <translation>Átlagos áram: %1 A</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1 mp</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 perc</translation>
    </message>
    <message>
        <source>@ %1: %2 V</source>
        <translation>@ %1: %2 V</translation>
    </message>
    <message>
        <source>Last battery test result: %1</source>
        <translation>Utolsó akkumulátorteszt eredménye: %1</translation>
    </message>
    <message>
        <source>Power supply operational</source>
        <translation>A tápegység működik</translation>
    </message>
    <message>
        <source>Overcurrent</source>
        <translation>Túláram</translation>
    </message>
    <message>
        <source>Voltage error</source>
        <translation>Feszültséghiba</translation>
    </message>
    <message>
        <source>AC error</source>
        <translation>Hálózati hiba</translation>
    </message>
    <message>
        <source>No Sarvik PSU - limited data</source>
        <translation>Nem Sarvik tápegység - korlátozott adatok</translation>
    </message>
    <message>
        <source>Non Sarvik PSU</source>
        <translation>Nem Sarvik tápegység</translation>
    </message>
    <message>
        <source>Battery tests not available</source>
        <translation>Akkumulátorteszt nem érhető el</translation>
    </message>
    <message>
        <source>Battery tests are only available with Sarvik power supply units</source>
        <translation>Akkumulátorteszt csak Sarvik tápegységgel érhető el</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ControllerDoorsStage</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Doors</source>
        <translation>Ajtók</translation>
    </message>
    <message>
        <source>Door config</source>
        <translation>Ajtókonfiguráció</translation>
    </message>
    <message>
        <source>The controller can be configured to contol 1, 2, 3 or even 4 doors. Since the tool has 4 Winegand reader input, therefore
maximum 2 two-way, and 4 one-way door can be controlled.</source>
        <translation>A vezérlő 1, 2, 3 vagy akár 4 ajtó vezérlésére állítható be. Mivel az eszköznek 4 Wiegand olvasóbemenete van,
legfeljebb 2 kétirányú és 4 egyirányú ajtó vezérelhető.</translation>
    </message>
    <message>
        <source>%1 - Door %2</source>
        <translation>%1 - %2. ajtó</translation>
    </message>
    <message>
        <source>Maximum 2 fingerprint readers are supported.</source>
        <translation>Legfeljebb 2 ujjlenyomat-olvasó támogatott.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ControllerEditorDialog</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>%1 - Door %2</source>
        <translation>%1 - %2. ajtó</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Vezérlő</translation>
    </message>
    <message>
        <source>Doors</source>
        <translation>Ajtók</translation>
    </message>
    <message>
        <source>AUX Settings</source>
        <translation>AUX beállítások</translation>
    </message>
    <message>
        <source>Power supply</source>
        <translation>Tápegység</translation>
    </message>
    <message>
        <source>Installation guide</source>
        <translation>Telepítési útmutató</translation>
    </message>
    <message>
        <source>Door (%1)</source>
        <translation>Ajtó (%1)</translation>
    </message>
    <message>
        <source>AUX Input error</source>
        <translation>AUX bemenet hiba</translation>
    </message>
    <message>
        <source>A reader uses AUX input for do not disturb function, but the AUX is disabled.</source>
        <translation>Egy olvasó a ne zavarjanak funkcióhoz AUX bemenetet használ, de az AUX le van tiltva.</translation>
    </message>
    <message>
        <source>Unfinished controller settings</source>
        <translation>Befejezetlen vezérlőbeállítások</translation>
    </message>
    <message>
        <source>The serial number has not been provided yet. This controller won&apos;t be initialized until its serial provided</source>
        <translation>A sorozatszám még nincs megadva. A vezérlő inicializálása a sorozatszám megadásáig nem történik meg</translation>
    </message>
    <message>
        <source>Initialize controller: %1</source>
        <translation>Vezérlő inicializálása: %1</translation>
    </message>
    <message>
        <source>Controller already exists</source>
        <translation>A vezérlő már létezik</translation>
    </message>
    <message>
        <source>There is already a controller with the given serial. Please check the serial number and try again.</source>
        <translation>Már létezik vezérlő a megadott sorozatszámmal. Ellenőrizze a sorozatszámot, és próbálja újra.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Hiba</translation>
    </message>
    <message>
        <source>Failed to save controller</source>
        <translation>Nem sikerült menteni a vezérlőt</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ControllerReplaceDialog</name>
    <message>
        <source>Replace controller</source>
        <translation>Vezérlő cseréje</translation>
    </message>
    <message>
        <source>Controller to be replaced:</source>
        <translation>Lecserélendő vezérlő:</translation>
    </message>
    <message>
        <source>Search encrypted (configured) controllers</source>
        <translation>Titkosított (konfigurált) vezérlők keresése</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Indítás</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Leállítás</translation>
    </message>
    <message>
        <source>Selected controllers:</source>
        <translation>Kiválasztott vezérlők:</translation>
    </message>
    <message>
        <source>Manual controller replacement</source>
        <translation>Vezérlő kézi cseréje</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Sorozatszám</translation>
    </message>
    <message>
        <source>Connection mode</source>
        <translation>Kapcsolódási mód</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Helyi</translation>
    </message>
    <message>
        <source>Custom host</source>
        <translation>Egyéni gazdagép</translation>
    </message>
    <message>
        <source>Copy network settings</source>
        <translation>Hálózati beállítások másolása</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP-cím</translation>
    </message>
    <message>
        <source>Netmask</source>
        <translation>Hálózati maszk</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Átjáró</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Csere</translation>
    </message>
    <message>
        <source>Replaced controller will be deleted</source>
        <translation>A lecserélt vezérlő törlődik</translation>
    </message>
    <message>
        <source>The serial number is not valid.</source>
        <translation>A sorozatszám érvénytelen.</translation>
    </message>
    <message>
        <source>The IP address, netmask and gateway must be valid addresses.</source>
        <translation>Az IP-címnek, a hálózati maszknak és az átjárónak érvényes címnek kell lennie.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Figyelmeztetés</translation>
    </message>
    <message>
        <source>Please, select a controller from the list.</source>
        <translation>Kérem, válasszon vezérlőt a listából.</translation>
    </message>
    <message>
        <source>Selected controller&apos;s type is different.</source>
        <translation>A kiválasztott vezérlő típusa eltérő.</translation>
    </message>
    <message>
        <source>Selected controllers are already registred. Please remove them first!</source>
        <translation>A kiválasztott vezérlők már regisztrálva vannak. Először távolítsa el őket!</translation>
    </message>
    <message>
        <source>The custom host must be provided, if the option is selected.</source>
        <translation>Ha ez a lehetőség ki van választva, meg kell adni az egyéni gazdagépet.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ControllerStage</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Vezérlő</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Serial no.</source>
        <translation>Sorozatszám</translation>
    </message>
    <message>
        <source>Provide later</source>
        <translation>Megadás később</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Típus</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Verzió</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Installation date</source>
        <translation>Telepítés dátuma</translation>
    </message>
    <message>
        <source>Evacuation area</source>
        <translation>Kiürítési terület</translation>
    </message>
    <message>
        <source>Last service</source>
        <translation>Utolsó szerviz</translation>
    </message>
    <message>
        <source>Tamper info</source>
        <translation>Szabotázs információ</translation>
    </message>
    <message>
        <source>Never tampered</source>
        <translation>Soha nem szabotálták</translation>
    </message>
    <message>
        <source>Reset tamper info</source>
        <translation>Szabotázs információ törlése</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Megjegyzések</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Hálózat</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP-cím</translation>
    </message>
    <message>
        <source>Subnet mask</source>
        <translation>Alhálózati maszk</translation>
    </message>
    <message>
        <source>Default gateway</source>
        <translation>Alapértelmezett átjáró</translation>
    </message>
    <message>
        <source>Upload network
settings immediately</source>
        <translation>Hálózati beállítások
azonnali feltöltése</translation>
    </message>
    <message>
        <source>Controller port</source>
        <translation>Vezérlő port</translation>
    </message>
    <message>
        <source>Service port</source>
        <translation>Szerviz port</translation>
    </message>
    <message>
        <source>Custom host</source>
        <translation>Egyedi hoszt</translation>
    </message>
    <message>
        <source>Default port</source>
        <translation>Alapértelmezett port</translation>
    </message>
    <message>
        <source>Service mode</source>
        <translation>Szerviz üzemmód</translation>
    </message>
    <message>
        <source>Last tampered: %1</source>
        <translation>Utolsó szabotázs: %1</translation>
    </message>
    <message>
        <source>Deactivate service mode</source>
        <translation>Szerviz üzemmód kikapcsolása</translation>
    </message>
    <message>
        <source>Initiate service mode</source>
        <translation>Szerviz üzemmód bekapcsolása</translation>
    </message>
    <message>
        <source>Controllers can be configured in advance.
By checking the &quot;Provide later&quot; checkbox a virtual controller is created which is fully configurable just like a real one.
Use the &quot;replace controller&quot; function on the site to switch the virtual with the installed one and copy every setting to it.</source>
        <translation>A vezérlők előre is beállíthatók.
A &quot;Megadás később&quot; jelölőnégyzet bejelölésével egy virtuális vezérlő jön létre, amely ugyanúgy teljesen beállítható, mint egy valódi.
A helyszínen a &quot;vezérlő cseréje&quot; funkcióval cserélhető le a virtuális a telepítettre, amely minden beállítást átvesz.</translation>
    </message>
    <message>
        <source>The information about operation and installation will be displayed when pointed on the controller in the controller list.</source>
        <translation>Az üzemeltetési és telepítési információ akkor jelenik meg, amikor a vezérlőlistában a vezérlőre mutat.</translation>
    </message>
    <message>
        <source>If the controller is reachable at a different IP address or host, please fill out this field. When provided, this should be an IP address (or hostname) and optionally a port number. Examples:
    192.168.1.20
    192.168.1.20:5000
    controller.example.com:5000

Please note that this field is only used in special cases. Provide only if you understand, what its purpose is.</source>
        <translation>Ha a vezérlő más IP-címen vagy hoszton érhető el, töltse ki ezt a mezőt. Megadása esetén IP-cím (vagy hosztnév) és opcionálisan portszám legyen. Példák:
    192.168.1.20
    192.168.1.20:5000
    controller.example.com:5000

Ez a mező csak különleges esetekben használatos. Csak akkor adja meg, ha érti a célját.</translation>
    </message>
    <message>
        <source>Invalid serial number, use &apos;Provide later&apos; option if the serial is unknown yet</source>
        <translation>Érvénytelen sorozatszám; használja a &apos;Megadás később&apos; lehetőséget, ha a sorozatszám még nem ismert</translation>
    </message>
    <message>
        <source>IP must be a valid IP address</source>
        <translation>Az IP-nek érvényes IP-címnek kell lennie</translation>
    </message>
    <message>
        <source>Netmask must be a valid network mask</source>
        <translation>A hálózati maszknak érvényesnek kell lennie</translation>
    </message>
    <message>
        <source>IP address and gateway mask mismatch</source>
        <translation>Az IP-cím és az átjáró nem illeszkedik a maszkhoz</translation>
    </message>
    <message>
        <source>IP address is already in use on an existing controller</source>
        <translation>Az IP-címet már egy meglévő vezérlő használja</translation>
    </message>
    <message>
        <source>Gateway must be a valid IP address</source>
        <translation>Az átjárónak érvényes IP-címnek kell lennie</translation>
    </message>
    <message>
        <source>Custom host must be a valid IP address or hostname.</source>
        <translation>Az egyedi hosztnak érvényes IP-címnek vagy hosztnévnek kell lennie.</translation>
    </message>
    <message>
        <source>Controller name must be between 1 and 100 characters.</source>
        <translation>A vezérlő neve 1 és 100 karakter közötti lehet.</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Kérem, várjon...</translation>
    </message>
    <message>
        <source>Tamper reset failed</source>
        <translation>A szabotázs törlése sikertelen</translation>
    </message>
    <message>
        <source>Failed to reset tamper information. Please check the connection and try again!</source>
        <translation>Nem sikerült törölni a szabotázs információt. Ellenőrizze a kapcsolatot, és próbálja újra!</translation>
    </message>
    <message>
        <source>Service mode failed</source>
        <translation>A szerviz üzemmód beállítása sikertelen</translation>
    </message>
    <message>
        <source>Failed to set the service mode on the controller. Please check the connection and try again!</source>
        <translation>Nem sikerült beállítani a vezérlő szerviz üzemmódját. Ellenőrizze a kapcsolatot, és próbálja újra!</translation>
    </message>
    <message>
        <source>Update network settings</source>
        <translation>Hálózati beállítások frissítése</translation>
    </message>
    <message>
        <source>Updating the IP address, network mask and gateway settings to the controller immediately. Are you sure?</source>
        <translation>Az IP-cím, a hálózati maszk és az átjáró azonnal a vezérlőre kerül. Biztos benne?</translation>
    </message>
    <message>
        <source>The network settings were sent to the controller. They are not saved yet: finish the wizard to save them.</source>
        <translation>A hálózati beállítások elküldve a vezérlőnek. Még nincsenek mentve: a mentéshez fejezze be a varázslót.</translation>
    </message>
    <message>
        <source>Failed to send the network settings to the controller. Nothing has been saved.</source>
        <translation>Nem sikerült elküldeni a hálózati beállításokat a vezérlőnek. Semmi sem lett mentve.</translation>
    </message>
    <message>
        <source>The UDP port must be from 1 to 65535.</source>
        <translation>Az UDP-portnak 1 és 65535 között kell lennie.</translation>
    </message>
    <message>
        <source>The service port must be from 1 to 65535.</source>
        <translation>A szervizportnak 1 és 65535 között kell lennie.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ControllersPage</name>
    <message>
        <source>Controllers</source>
        <translation>Vezérlők</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Kérem, várjon...</translation>
    </message>
    <message>
        <source>No controllers yet. Find controllers with discovery, or add them manually.</source>
        <translation>Még nincsenek vezérlők. Keressen vezérlőket felderítéssel, vagy adja hozzá őket kézzel.</translation>
    </message>
    <message>
        <source>Unable to load firmware. Please upgrade firmware.</source>
        <translation>A firmware nem tölthető be. Kérem, frissítse a firmware-t.</translation>
    </message>
    <message>
        <source>New firmware version is available.</source>
        <translation>Új firmware-verzió érhető el.</translation>
    </message>
    <message>
        <source>Controller seems to be at address: %1</source>
        <translation>A vezérlő úgy tűnik, ezen a címen van: %1</translation>
    </message>
    <message>
        <source>Controller is not yet initialized. Use &apos;Replace&apos; or &apos;Reset and upload&apos; to do the initialization.</source>
        <translation>A vezérlő még nincs inicializálva. Az inicializáláshoz használja a „Csere” vagy a „Visszaállítás és feltöltés” műveletet.</translation>
    </message>
    <message>
        <source>Controller&apos;s password is different than the system password. Try &apos;Reset and upload&apos; to resolve this issue.</source>
        <translation>A vezérlő jelszava eltér a rendszer jelszavától. A probléma megoldásához próbálja a „Visszaállítás és feltöltés” műveletet.</translation>
    </message>
    <message>
        <source>Test communication</source>
        <translation>Kommunikáció tesztelése</translation>
    </message>
    <message>
        <source>Controller datasheet</source>
        <translation>Vezérlő adatlapja</translation>
    </message>
    <message>
        <source>Discovery</source>
        <translation>Felderítés</translation>
    </message>
    <message>
        <source>New controller</source>
        <translation>Új vezérlő</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Szerkesztés</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Törlés</translation>
    </message>
    <message>
        <source>Replace controller</source>
        <translation>Vezérlő cseréje</translation>
    </message>
    <message>
        <source>Reset and upload</source>
        <translation>Visszaállítás és feltöltés</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Újraindítás</translation>
    </message>
    <message>
        <source>Upgrade firmware</source>
        <translation>Firmware frissítése</translation>
    </message>
    <message>
        <source>No controller selected</source>
        <translation>Nincs kiválasztott vezérlő</translation>
    </message>
    <message>
        <source>Multiple controllers selected</source>
        <translation>Több vezérlő van kiválasztva</translation>
    </message>
    <message>
        <source>You cannot delete Controllers while uploading!</source>
        <translation>Feltöltés közben nem törölhet vezérlőket!</translation>
    </message>
    <message>
        <source>Selected controlles do not need a firmware upgrade</source>
        <translation>A kiválasztott vezérlőknek nincs szükségük firmware-frissítésre</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Figyelmeztetés</translation>
    </message>
    <message>
        <source>No IP addresses left in the IP pool.</source>
        <translation>Nem maradt IP-cím az IP-címtartományban.</translation>
    </message>
    <message>
        <source>Edit controller</source>
        <translation>Vezérlő szerkesztése</translation>
    </message>
    <message>
        <source>Cannot delete Controller</source>
        <translation>A vezérlő nem törölhető</translation>
    </message>
    <message>
        <source>Controller(s) will be deleted. Continue?</source>
        <translation>A vezérlő(k) törlődnek. Folytatja?</translation>
    </message>
    <message>
        <source>Serial number is not provided yet.</source>
        <translation>A sorozatszám még nincs megadva.</translation>
    </message>
    <message>
        <source>Cannot reset controllers</source>
        <translation>A vezérlők nem állíthatók vissza</translation>
    </message>
    <message>
        <source>Controllers without a valid serial cannot be reset.</source>
        <translation>Érvényes sorozatszám nélküli vezérlők nem állíthatók vissza.</translation>
    </message>
    <message>
        <source>Reset controllers?</source>
        <translation>Visszaállítja a vezérlőket?</translation>
    </message>
    <message>
        <source>Are you sure you want to reset all the selected controllers?</source>
        <translation>Biztosan visszaállítja az összes kiválasztott vezérlőt?</translation>
    </message>
    <message>
        <source>Several controllers have events, which have not been collected yet. These events will be lost if you continue. Are you sure you want to reset all the selected controllers?</source>
        <translation>Több vezérlőn még be nem gyűjtött események vannak. Ha folytatja, ezek az események elvesznek. Biztosan visszaállítja az összes kiválasztott vezérlőt?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Hiba</translation>
    </message>
    <message>
        <source>Unable to reset and upload the selected controllers.</source>
        <translation>A kiválasztott vezérlők visszaállítása és feltöltése nem sikerült.</translation>
    </message>
    <message>
        <source>Reset controller: %1</source>
        <translation>Vezérlő visszaállítása: %1</translation>
    </message>
    <message>
        <source>Cannot reboot controllers</source>
        <translation>A vezérlők nem indíthatók újra</translation>
    </message>
    <message>
        <source>Controllers without a valid serial cannot be rebooted.</source>
        <translation>Érvényes sorozatszám nélküli vezérlők nem indíthatók újra.</translation>
    </message>
    <message>
        <source>Cannot upgrade controllers</source>
        <translation>A vezérlők nem frissíthetők</translation>
    </message>
    <message>
        <source>Controllers without a valid serial cannot be upgraded.</source>
        <translation>Érvényes sorozatszám nélküli vezérlők nem frissíthetők.</translation>
    </message>
    <message>
        <source>Update firmware?</source>
        <translation>Frissíti a firmware-t?</translation>
    </message>
    <message>
        <source>Are you sure you want to update firmware on the following controllers?</source>
        <translation>Biztosan frissíti a firmware-t a következő vezérlőkön?</translation>
    </message>
    <message>
        <source>

This operation cannot be undone. Continue?</source>
        <translation>

Ez a művelet nem vonható vissza. Folytatja?</translation>
    </message>
    <message>
        <source>Unable to update firmware on the selected controllers.</source>
        <translation>A kiválasztott vezérlők firmware-ének frissítése nem sikerült.</translation>
    </message>
    <message>
        <source>Firmware upgrade: %1</source>
        <translation>Firmware-frissítés: %1</translation>
    </message>
    <message>
        <source>Controller firmware has been successfully upgraded.</source>
        <translation>A vezérlő firmware-e sikeresen frissült.</translation>
    </message>
    <message>
        <source>Controller firmware upgrade failed.</source>
        <translation>A vezérlő firmware-frissítése nem sikerült.</translation>
    </message>
    <message>
        <source>Controller will not work until upgrade is completed.</source>
        <translation>A vezérlő a frissítés befejezéséig nem működik.</translation>
    </message>
    <message>
        <source>Controller is not yet initialized: it does not answer. Its reset waits for it and uploads its configuration once it answers.</source>
        <translation>A vezérlő még nincs inicializálva: nem válaszol. A visszaállítása megvárja, és amint válaszol, feltölti a konfigurációját.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Ismeretlen hiba</translation>
    </message>
    <message>
        <source>These controllers hold events that are not stored yet; deleted, they lose them:</source>
        <translation>Ezek a vezérlők még nem tárolt eseményeket őriznek; törléskor ezek elvesznek:</translation>
    </message>
    <message numerus="yes">
        <source>%1 - %2: %n event(s)</source>
        <translation>
            <numerusform>%1 - %2: %n esemény</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete them all the same?</source>
        <translation>Mégis törli őket?</translation>
    </message>
    <message>
        <source>Events not stored yet</source>
        <translation>Még nem tárolt események</translation>
    </message>
</context>
<context>
    <name>sarvik::client::CurrentCardRow</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Replace this card</source>
        <translation>E kártya helyettesítése</translation>
    </message>
    <message>
        <source>123.12234</source>
        <translation>123.12234</translation>
    </message>
    <message>
        <source>Valid from</source>
        <translation>Érvényesség kezdete</translation>
    </message>
    <message>
        <source>yyyy.MM.dd HH:mm</source>
        <translation>yyyy.MM.dd HH:mm</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Valid to</source>
        <translation>Érvényesség vége</translation>
    </message>
    <message>
        <source>unlimited</source>
        <translation>korlátlan</translation>
    </message>
    <message>
        <source>valid</source>
        <translation>érvényes</translation>
    </message>
    <message>
        <source>(permanent)</source>
        <translation>(állandó)</translation>
    </message>
    <message>
        <source>Recycle card</source>
        <translation>Kártya újrahasznosítása</translation>
    </message>
    <message>
        <source>(normal card)</source>
        <translation>(normál kártya)</translation>
    </message>
    <message>
        <source>Newly added</source>
        <translation>Újonnan hozzáadva</translation>
    </message>
    <message>
        <source>Replaced</source>
        <translation>Helyettesítve</translation>
    </message>
    <message>
        <source>To be replaced</source>
        <translation>Helyettesítendő</translation>
    </message>
</context>
<context>
    <name>sarvik::client::CurrentCardsHeader</name>
    <message>
        <source>Card number</source>
        <translation>Kártyaszám</translation>
    </message>
    <message>
        <source>Validity</source>
        <translation>Érvényesség</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Állapot</translation>
    </message>
    <message>
        <source>Additional</source>
        <translation>Egyéb</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DashboardConfigurationDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Párbeszédablak</translation>
    </message>
    <message>
        <source>Dashboard widgets</source>
        <translation>Irányítópult-widgetek</translation>
    </message>
    <message>
        <source>Dashboard notifications</source>
        <translation>Irányítópult-értesítések</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DashboardNotificationWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Megnyitás</translation>
    </message>
    <message>
        <source>Remove shortcut</source>
        <translation>Parancsikon eltávolítása</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this shortcut?</source>
        <translation>Biztosan eltávolítja ezt a parancsikont?</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DashboardPageBase</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Értesítések</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Parancsikonok</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Irányítópult</translation>
    </message>
    <message>
        <source>There is 1 pending upload waiting.</source>
        <translation>1 függőben lévő feltöltés várakozik.</translation>
    </message>
    <message>
        <source>There are %1 pending uploads waiting.</source>
        <translation>%1 függőben lévő feltöltés várakozik.</translation>
    </message>
    <message>
        <source>Pending uploads</source>
        <translation>Függő feltöltések</translation>
    </message>
    <message>
        <source>There is 1 expired user. </source>
        <translation>1 lejárt érvényességű felhasználó van. </translation>
    </message>
    <message>
        <source>There are %1 expired users. </source>
        <translation>%1 lejárt érvényességű felhasználó van. </translation>
    </message>
    <message>
        <source>There is 1 user who will expire in less than a month.</source>
        <translation>1 felhasználó érvényessége egy hónapon belül lejár.</translation>
    </message>
    <message>
        <source>There are %1 users who will expire in less than a month.</source>
        <translation>%1 felhasználó érvényessége egy hónapon belül lejár.</translation>
    </message>
    <message>
        <source>Expired users</source>
        <translation>Lejárt felhasználók</translation>
    </message>
    <message>
        <source>There are %1 temporary and %2 visitor cards that have been expired at least a week ago.</source>
        <translation>%1 ideiglenes és %2 látogatói kártya legalább egy hete lejárt.</translation>
    </message>
    <message>
        <source>There are %1 visitor %2 that have been expired at least a week ago.</source>
        <translation>Legalább egy hete lejárt látogatói kártyák: %1 %2.</translation>
    </message>
    <message>
        <source>There are %1 temporary %2 that have been expired at least a week ago.</source>
        <translation>Legalább egy hete lejárt ideiglenes kártyák: %1 %2.</translation>
    </message>
    <message>
        <source>Expired cards</source>
        <translation>Lejárt kártyák</translation>
    </message>
    <message>
        <source>Software upgrade</source>
        <translation>Szoftverfrissítés</translation>
    </message>
    <message>
        <source>New software version (%1) is available</source>
        <translation>Új szoftververzió (%1) érhető el</translation>
    </message>
    <message>
        <source>Firmware upgrade</source>
        <translation>Firmware-frissítés</translation>
    </message>
    <message>
        <source>1 controller needs firmware upgrade.</source>
        <translation>1 vezérlő firmware-frissítésre szorul.</translation>
    </message>
    <message>
        <source>%1 controllers need firmware upgrade.</source>
        <translation>%1 vezérlő firmware-frissítésre szorul.</translation>
    </message>
    <message>
        <source>1 terminal needs firmware upgrade.</source>
        <translation>1 terminál firmware-frissítésre szorul.</translation>
    </message>
    <message>
        <source>%1 terminals need firmware upgrade.</source>
        <translation>%1 terminál firmware-frissítésre szorul.</translation>
    </message>
    <message>
        <source>1 device needs firmware upgrade.</source>
        <translation>1 eszköz firmware-frissítésre szorul.</translation>
    </message>
    <message>
        <source>%1 devices need firmware upgrade.</source>
        <translation>%1 eszköz firmware-frissítésre szorul.</translation>
    </message>
    <message>
        <source>Communication issues</source>
        <translation>Kommunikációs hibák</translation>
    </message>
    <message>
        <source>1 controller has communication troubles.</source>
        <translation>1 vezérlőnél kommunikációs hiba van.</translation>
    </message>
    <message>
        <source>%1 controllers have communication troubles.</source>
        <translation>%1 vezérlőnél kommunikációs hiba van.</translation>
    </message>
    <message>
        <source>1 terminal has communication troubles.</source>
        <translation>1 terminálnál kommunikációs hiba van.</translation>
    </message>
    <message>
        <source>%1 terminals have communication troubles.</source>
        <translation>%1 terminálnál kommunikációs hiba van.</translation>
    </message>
    <message>
        <source>1 device has communication troubles.</source>
        <translation>1 eszköznél kommunikációs hiba van.</translation>
    </message>
    <message>
        <source>%1 devices have communication troubles.</source>
        <translation>%1 eszköznél kommunikációs hiba van.</translation>
    </message>
    <message>
        <source>Invalid upload folder</source>
        <translation>Érvénytelen feltöltési mappa</translation>
    </message>
    <message>
        <source>The configured upload folder is not writable</source>
        <translation>A beállított feltöltési mappa nem írható</translation>
    </message>
    <message>
        <source>Invalid capture folder</source>
        <translation>Érvénytelen rögzítési mappa</translation>
    </message>
    <message>
        <source>The configured capture folder is not writable</source>
        <translation>A beállított rögzítési mappa nem írható</translation>
    </message>
    <message>
        <source>Configure dashboard</source>
        <translation>Irányítópult beállítása</translation>
    </message>
    <message>
        <source>Start Evacuation</source>
        <translation>Kiürítés indítása</translation>
    </message>
    <message>
        <source>Start disaster plans</source>
        <translation>Katasztrófatervek indítása</translation>
    </message>
    <message>
        <source>Dashboard configuration</source>
        <translation>Irányítópult beállításai</translation>
    </message>
    <message>
        <source>Start evacuation</source>
        <translation>Kiürítés indítása</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DashboardWidgetBase</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Remove widget</source>
        <translation>Widget eltávolítása</translation>
    </message>
    <message>
        <source>Change widget size</source>
        <translation>Widget méretének módosítása</translation>
    </message>
    <message>
        <source>Error loading widget</source>
        <translation>Hiba a widget betöltésekor</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DatabasePostgreSQLStage</name>
    <message>
        <source>Host</source>
        <translation>Kiszolgáló</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Felhasználónév</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Jelszó</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Adatbázis</translation>
    </message>
    <message>
        <source>Connection OK</source>
        <translation>A kapcsolat rendben</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Kapcsolat tesztelése</translation>
    </message>
    <message>
        <source>Cannot connect to database</source>
        <translation>Nem sikerült kapcsolódni az adatbázishoz</translation>
    </message>
    <message>
        <source>The password must be typed again for another server or user name.</source>
        <translation>Másik kiszolgálóhoz vagy felhasználónévhez a jelszót újra be kell írni.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DatabaseSQLiteStage</name>
    <message>
        <source>Path</source>
        <translation>Elérési út</translation>
    </message>
    <message>
        <source>Create new</source>
        <translation>Új létrehozása</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Tallózás</translation>
    </message>
    <message>
        <source>No database file selected</source>
        <translation>Nincs kiválasztott adatbázisfájl</translation>
    </message>
    <message>
        <source>Open database</source>
        <translation>Adatbázis megnyitása</translation>
    </message>
    <message>
        <source>Database Files (*.db3)</source>
        <translation>Adatbázisfájlok (*.db3)</translation>
    </message>
    <message>
        <source>File already exists</source>
        <translation>A fájl már létezik</translation>
    </message>
    <message>
        <source>This file already exists, please try again.</source>
        <translation>Ez a fájl már létezik, próbálja újra.</translation>
    </message>
    <message>
        <source>Database path error</source>
        <translation>Hibás adatbázis-elérési út</translation>
    </message>
    <message>
        <source>Cannot write file</source>
        <translation>A fájl nem írható</translation>
    </message>
    <message>
        <source>An error occurred while trying to write the selected database file</source>
        <translation>Hiba történt a kiválasztott adatbázisfájl írása közben</translation>
    </message>
    <message>
        <source>The file %1 is not a database.</source>
        <translation>A(z) %1 fájl nem adatbázis.</translation>
    </message>
    <message>
        <source>The database file cannot be opened: %1</source>
        <translation>Az adatbázisfájl nem nyitható meg: %1</translation>
    </message>
    <message>
        <source>The database path %1 is not absolute.</source>
        <translation>A(z) %1 adatbázis-útvonal nem abszolút.</translation>
    </message>
    <message>
        <source>%1 is not a file.</source>
        <translation>%1 nem fájl.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>A(z) %1 mappa nem létezik.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DatabaseTypeStage</name>
    <message>
        <source>Database type</source>
        <translation>Adatbázis típusa</translation>
    </message>
    <message>
        <source>SQLite</source>
        <translation>SQLite</translation>
    </message>
    <message>
        <source>PostgreSQL</source>
        <translation>PostgreSQL</translation>
    </message>
    <message>
        <source>Connection name</source>
        <translation>Kapcsolat neve</translation>
    </message>
    <message>
        <source>Name can&apos;t be empty</source>
        <translation>A név nem lehet üres</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DayOffSummaryIntervalProvider</name>
    <message>
        <source>Unite intervals</source>
        <translation>Időszakok összevonása</translation>
    </message>
    <message>
        <source>If there are only rest days between two day off periods,
it will be counted as one interval.</source>
        <translation>Ha két távolléti időszak között csak pihenőnapok vannak,
egy időszaknak számít.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DaySelectorWidget</name>
    <message>
        <source>None</source>
        <translation>Nincs</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Mind</translation>
    </message>
    <message>
        <source>Workdays</source>
        <translation>Munkanapok</translation>
    </message>
    <message>
        <source>Restdays</source>
        <translation>Pihenőnapok</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Egyéni</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>A hét napjai</translation>
    </message>
    <message>
        <source>Quick select</source>
        <translation>Gyorsválasztás</translation>
    </message>
    <message>
        <source>More days</source>
        <translation>További napok</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DepartmentDialogBase</name>
    <message>
        <source>Dialog</source>
        <translation>Párbeszédablak</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Részleg</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Payroll code</source>
        <translation>Bérszámfejtési kód</translation>
    </message>
    <message>
        <source>Hide members of other departments</source>
        <translation>Más részlegek tagjainak elrejtése</translation>
    </message>
    <message>
        <source>Names</source>
        <translation>Nevek</translation>
    </message>
    <message>
        <source>Overwrite responsible users in all departments</source>
        <translation>Felelős felhasználók felülírása minden részlegben</translation>
    </message>
    <message>
        <source>Parent</source>
        <translation>Szülő részleg</translation>
    </message>
    <message>
        <source>Members</source>
        <translation>Tagok</translation>
    </message>
    <message>
        <source>A department already exits with this name at the same level!</source>
        <translation>Ezen a szinten már létezik ilyen nevű részleg!</translation>
    </message>
    <message>
        <source>Departments</source>
        <translation>Részlegek</translation>
    </message>
    <message>
        <source>Department name cannot be empty.</source>
        <translation>A részleg neve nem lehet üres.</translation>
    </message>
    <message>
        <source>Department name must be between 1 and 100 characters.</source>
        <translation>A részleg neve 1 és 100 karakter közötti hosszúságú lehet.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DepartmentHistoryDialog</name>
    <message>
        <source>dialog</source>
        <translation>párbeszédablak</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Részleg</translation>
    </message>
    <message>
        <source>Assigned</source>
        <translation>Hozzárendelve</translation>
    </message>
    <message>
        <source>Operative from</source>
        <translation>Érvényes ettől</translation>
    </message>
    <message>
        <source>Operative to</source>
        <translation>Érvényes eddig</translation>
    </message>
    <message>
        <source>Operations</source>
        <translation>Műveletek</translation>
    </message>
    <message>
        <source>Edit history of departments</source>
        <translation>Részlegtörténet szerkesztése</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Előzmények</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Szerkesztés</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Megerősítés</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Visszaállítás</translation>
    </message>
    <message>
        <source>This user does not have any department assignment data.</source>
        <translation>Ennek a felhasználónak nincsenek részleg-hozzárendelési adatai.</translation>
    </message>
    <message>
        <source>Not in a department</source>
        <translation>Nincs részlegben</translation>
    </message>
    <message>
        <source>No access</source>
        <translation>Nincs hozzáférés</translation>
    </message>
    <message>
        <source>Cannot modify the history of this employee</source>
        <translation>Ennek a dolgozónak az előzményei nem módosíthatók</translation>
    </message>
    <message>
        <source>Invalidate department assignments</source>
        <translation>Részleg-hozzárendelések érvénytelenítése</translation>
    </message>
    <message>
        <source>This change will overwrite department assignment and will invalidate it in the worktime.</source>
        <translation>Ez a módosítás felülírja a részleg-hozzárendelést, és érvényteleníti a munkaidő-nyilvántartásban.</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Nem mentett módosítások</translation>
    </message>
    <message>
        <source>There are unsaved changes. Would you like to save them before continuing?</source>
        <translation>Nem mentett módosítások vannak. Szeretné menteni őket a folytatás előtt?</translation>
    </message>
    <message>
        <source>No user selected, please select one!</source>
        <translation>Nincs kiválasztott felhasználó, kérjük, válasszon egyet!</translation>
    </message>
    <message>
        <source>[Deleted] %1</source>
        <translation>[Törölve] %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DepartmentNameDelegate</name>
    <message>
        <source>Department name</source>
        <translation>Részleg neve</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DepartmentsPane</name>
    <message>
        <source>Departments</source>
        <translation>Részlegek</translation>
    </message>
    <message>
        <source>Show users</source>
        <translation>Felhasználók megjelenítése</translation>
    </message>
    <message>
        <source>Hide users</source>
        <translation>Felhasználók elrejtése</translation>
    </message>
    <message>
        <source>Editor is not open</source>
        <translation>A szerkesztő nincs megnyitva</translation>
    </message>
    <message>
        <source>Add department</source>
        <translation>Részleg hozzáadása</translation>
    </message>
    <message>
        <source>Delete department</source>
        <translation>Részleg törlése</translation>
    </message>
    <message>
        <source>No department selected</source>
        <translation>Nincs kiválasztva részleg</translation>
    </message>
    <message>
        <source>Unassign</source>
        <translation>Hozzárendelés megszüntetése</translation>
    </message>
    <message>
        <source>No department or user selected</source>
        <translation>Nincs kiválasztva részleg vagy felhasználó</translation>
    </message>
    <message>
        <source>Selected item is neither a department nor a user</source>
        <translation>A kiválasztott elem nem részleg és nem felhasználó</translation>
    </message>
    <message>
        <source>Edit department</source>
        <translation>Részleg szerkesztése</translation>
    </message>
    <message>
        <source>Editor is open</source>
        <translation>A szerkesztő meg van nyitva</translation>
    </message>
    <message>
        <source>Not exactly one department selected</source>
        <translation>Nem pontosan egy részleg van kiválasztva</translation>
    </message>
    <message>
        <source>Assign responsible users</source>
        <translation>Felelős felhasználók hozzárendelése</translation>
    </message>
    <message>
        <source>Department name already exists</source>
        <translation>A részlegnév már létezik</translation>
    </message>
    <message>
        <source>Department names on the same level must be unique! 
Wrong department name: </source>
        <translation>Az azonos szinten lévő részlegneveknek egyedinek kell lenniük! 
Hibás részlegnév: </translation>
    </message>
    <message>
        <source>Wrong department name</source>
        <translation>Hibás részlegnév</translation>
    </message>
    <message>
        <source>Department name length must be between 1 and 100. Wrong names are: </source>
        <translation>A részlegnév hossza 1 és 100 között kell legyen. Hibás nevek: </translation>
    </message>
    <message>
        <source>New department</source>
        <translation>Új részleg</translation>
    </message>
    <message>
        <source>Department history</source>
        <translation>Részlegtörténet</translation>
    </message>
    <message>
        <source>Department name length must be between 1 and 100.</source>
        <translation>A részlegnév hossza 1 és 100 karakter között lehet.</translation>
    </message>
    <message>
        <source>User %1 is already assigned to %2 department.</source>
        <translation>%1 felhasználó már a(z) %2 részleghez tartozik.</translation>
    </message>
    <message>
        <source>And %1 more</source>
        <translation>És még %1</translation>
    </message>
    <message>
        <source>The following users are already assigned to %1:
%2</source>
        <translation>A következő felhasználók már a(z) %1 részleghez tartoznak:
%2</translation>
    </message>
    <message>
        <source>The following users are already assigned to their departments:
%1</source>
        <translation>A következő felhasználók már a részlegükhöz tartoznak:
%1</translation>
    </message>
    <message>
        <source>Department assignment</source>
        <translation>Részleg-hozzárendelés</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DepartmentsTreeView</name>
    <message>
        <source>Users</source>
        <translation>Felhasználók</translation>
    </message>
    <message>
        <source>Departments</source>
        <translation>Részlegek</translation>
    </message>
    <message>
        <source>Entities</source>
        <translation>Elemek</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DetailViewBase</name>
    <message>
        <source>Not editing</source>
        <translation>Nincs szerkesztés</translation>
    </message>
    <message>
        <source>Not exactly one item selected</source>
        <translation>Nem pontosan egy elem van kijelölve</translation>
    </message>
    <message>
        <source>No item selected</source>
        <translation>Nincs kijelölt elem</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Új</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Szerkesztés</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Törlés</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Letiltás</translation>
    </message>
    <message>
        <source>enable</source>
        <translation>engedélyezés</translation>
    </message>
    <message>
        <source>disable</source>
        <translation>letiltás</translation>
    </message>
    <message>
        <source>Function scope warning: 
Cannot use global and local functions on the same reader. 
Global function settings will be ignored.</source>
        <translation>Funkció-hatókör figyelmeztetés: 
Ugyanazon az olvasón nem használhatók globális és helyi funkciók. 
A globális funkcióbeállítások figyelmen kívül maradnak.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DialogBase</name>
    <message>
        <source>Lock lost</source>
        <translation>A zárolás elveszett</translation>
    </message>
    <message>
        <source>Critical error: the lock lost, data might be changed on the server. All changes going to be reverted!</source>
        <translation>Kritikus hiba: a zárolás elveszett, az adatok megváltozhattak a kiszolgálón. Minden módosítás visszavonásra kerül!</translation>
    </message>
    <message>
        <source>The contents of the dialog cannot be currently edited. Probably an operator is editing its values or the system is generating a report.</source>
        <translation>A párbeszédablak tartalma jelenleg nem szerkeszthető. Valószínűleg egy operátor szerkeszti az értékeit, vagy a rendszer jelentést készít.</translation>
    </message>
    <message>
        <source>The contents of the dialog cannot be currently edited. Probably an operator is editing its values or the system is generating a report. Editing is in progress by:</source>
        <translation>A párbeszédablak tartalma jelenleg nem szerkeszthető. Valószínűleg egy operátor szerkeszti az értékeit, vagy a rendszer jelentést készít. A szerkesztést végzi:</translation>
    </message>
    <message>
        <source>Read-only mode</source>
        <translation>Csak olvasható mód</translation>
    </message>
    <message>
        <source>Access denied!</source>
        <translation>Hozzáférés megtagadva!</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DisasterNotificationWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Evacuation</source>
        <translation>Kiürítés</translation>
    </message>
    <message>
        <source>Disaster</source>
        <translation>Katasztrófa</translation>
    </message>
    <message>
        <source>Disaster: %1</source>
        <translation>Katasztrófa: %1</translation>
    </message>
    <message>
        <source>%1 disasters active</source>
        <translation>%1 katasztrófa van folyamatban</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DiscoveryDialog</name>
    <message>
        <source>Discovery</source>
        <translation>Felderítés</translation>
    </message>
    <message>
        <source>Settings:</source>
        <translation>Beállítások:</translation>
    </message>
    <message>
        <source>Search encrypted (configured) controllers</source>
        <translation>Titkosított (konfigurált) vezérlők keresése</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Újrakezdés</translation>
    </message>
    <message>
        <source>Controllers:</source>
        <translation>Vezérlők:</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Típus</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Sorozatszám</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Hardver</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP-cím</translation>
    </message>
    <message>
        <source>UDP port</source>
        <translation>UDP-port</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Initialize controller: %1</source>
        <translation>Vezérlő inicializálása: %1</translation>
    </message>
    <message>
        <source>Add selected controllers</source>
        <translation>Kiválasztott vezérlők hozzáadása</translation>
    </message>
    <message>
        <source>If it is not permited, the discovery won&apos;t show the already added controllers.If you permit it, the already added controllers will be displayed at the end of the list.</source>
        <translation>Ha nem engedélyezi, a felderítés nem mutatja a már hozzáadott vezérlőket. Ha engedélyezi, a már hozzáadott vezérlők a lista végén jelennek meg.</translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation>%1 hozzáadása</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Figyelmeztetés</translation>
    </message>
    <message>
        <source>Not enough IP addresses left in the IP pool. There is only %1 free IP adresses.</source>
        <translation>Nem maradt elég IP-cím az IP-címtartományban. Csak %1 szabad IP-cím van.</translation>
    </message>
    <message>
        <source>Controller already exists</source>
        <translation>A vezérlő már létezik</translation>
    </message>
    <message>
        <source>There are controllers with serial numbers already in use. Only the new controllers will be added.</source>
        <translation>Egyes vezérlők sorozatszáma már használatban van. Csak az új vezérlők kerülnek hozzáadásra.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DiscoveryDialogTableModel</name>
    <message>
        <source>True</source>
        <translation>Igen</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Nem</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorBasicsWidget</name>
    <message>
        <source>Fingerprint</source>
        <translation>Ujjlenyomat</translation>
    </message>
    <message>
        <source>Vehicle Entry Point</source>
        <translation>Járműbehajtási pont</translation>
    </message>
    <message>
        <source>Door #%1 - Name</source>
        <translation>%1. ajtó - Név</translation>
    </message>
    <message>
        <source>Door #%1 - Type</source>
        <translation>%1. ajtó - Típus</translation>
    </message>
    <message>
        <source>Door #%1 - Kind</source>
        <translation>%1. ajtó - Fajta</translation>
    </message>
    <message>
        <source>%1 (needs 2 readers)</source>
        <translation>%1 (2 olvasó szükséges)</translation>
    </message>
    <message>
        <source>Unmark as vehicle entry point?</source>
        <translation>Megszünteti a járműbehajtási pont jelölést?</translation>
    </message>
    <message>
        <source>An LPR is assigned to one of the door&apos;s readers. Do you really want to remove this door from vehicle entry points? LPR channel connection will be deleted.</source>
        <translation>Az ajtó egyik olvasójához rendszámfelismerő tartozik. Biztosan eltávolítja ezt az ajtót a járműbehajtási pontok közül? Az LPR-csatorna kapcsolata törlődik.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorDataLineWidget</name>
    <message>
        <source>Door datasheet</source>
        <translation>Ajtó adatlapja</translation>
    </message>
    <message>
        <source> - Deleted</source>
        <translation> - Törölve</translation>
    </message>
    <message>
        <source>One-way</source>
        <translation>Egyirányú</translation>
    </message>
    <message>
        <source>Two-way</source>
        <translation>Kétirányú</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>(Controlled)</source>
        <translation>(Vezérelt)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorDatasheet</name>
    <message>
        <source>General</source>
        <translation>Általános</translation>
    </message>
    <message>
        <source>Edit controller</source>
        <translation>Vezérlő szerkesztése</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Vezérlő</translation>
    </message>
    <message>
        <source>Door name</source>
        <translation>Ajtó neve</translation>
    </message>
    <message>
        <source>Zones</source>
        <translation>Zónák</translation>
    </message>
    <message>
        <source>Relay delay</source>
        <translation>Relékésleltetés</translation>
    </message>
    <message>
        <source>Relay delay for handicapped</source>
        <translation>Relékésleltetés mozgáskorlátozottaknak</translation>
    </message>
    <message>
        <source>Opening sensor</source>
        <translation>Nyitásérzékelő</translation>
    </message>
    <message>
        <source>Door type</source>
        <translation>Ajtó típusa</translation>
    </message>
    <message>
        <source>&quot;IN&quot; reader type</source>
        <translation>&quot;BE&quot; olvasó típusa</translation>
    </message>
    <message>
        <source>&quot;OUT&quot; reader type</source>
        <translation>&quot;KI&quot; olvasó típusa</translation>
    </message>
    <message>
        <source>Special features</source>
        <translation>Különleges funkciók</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>Ajtó</translation>
    </message>
    <message>
        <source>&quot;IN&quot; reader</source>
        <translation>&quot;BE&quot; olvasó</translation>
    </message>
    <message>
        <source>&quot;OUT&quot; reader</source>
        <translation>&quot;KI&quot; olvasó</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Riasztások</translation>
    </message>
    <message>
        <source>Alert settings</source>
        <translation>Riasztási beállítások</translation>
    </message>
    <message>
        <source>Door profile</source>
        <translation>Ajtóprofil</translation>
    </message>
    <message>
        <source>Door profiles</source>
        <translation>Ajtóprofilok</translation>
    </message>
    <message>
        <source>Current profile</source>
        <translation>Aktuális profil</translation>
    </message>
    <message>
        <source>Last events</source>
        <translation>Utolsó események</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Események</translation>
    </message>
    <message>
        <source>Reader kind</source>
        <translation>Olvasó fajtája</translation>
    </message>
    <message>
        <source>Reader  mode</source>
        <translation>Olvasó módja</translation>
    </message>
    <message>
        <source>Reader role</source>
        <translation>Olvasó szerepe</translation>
    </message>
    <message>
        <source>Do not disturb</source>
        <translation>Ne zavarjanak</translation>
    </message>
    <message>
        <source>Supercode</source>
        <translation>Szuperkód</translation>
    </message>
    <message>
        <source>Threatcode</source>
        <translation>Fenyegetettségi kód</translation>
    </message>
    <message>
        <source>Bruteforce protection</source>
        <translation>Találgatásos támadás elleni védelem</translation>
    </message>
    <message>
        <source>Privileges</source>
        <translation>Jogosultságok</translation>
    </message>
    <message>
        <source>Change privileges</source>
        <translation>Jogosultságok módosítása</translation>
    </message>
    <message>
        <source>Managers</source>
        <translation>Kezelők</translation>
    </message>
    <message>
        <source>The datasheet could not be refreshed; it shows the data of its last load.</source>
        <translation>Az adatlap nem frissíthető; az utolsó betöltés adatait mutatja.</translation>
    </message>
    <message>
        <source>Door datasheet</source>
        <translation>Ajtó adatlapja</translation>
    </message>
    <message>
        <source> - Deleted</source>
        <translation> - Törölve</translation>
    </message>
    <message>
        <source>%1 - %2 - Door datasheet%3</source>
        <translation>%1 - %2 - Ajtó adatlapja%3</translation>
    </message>
    <message>
        <source>Time profile</source>
        <translation>Időprofil</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nincs</translation>
    </message>
    <message>
        <source>Grantor</source>
        <translation>Engedélyező</translation>
    </message>
    <message>
        <source>Granted on</source>
        <translation>Engedélyezés dátuma</translation>
    </message>
    <message>
        <source>The door cannot be shown: it does not exist or cannot be read.</source>
        <translation>Az ajtó nem jeleníthető meg: nem létezik vagy nem olvasható.</translation>
    </message>
    <message>
        <source>No opening sensor</source>
        <translation>Nincs nyitásérzékelő</translation>
    </message>
    <message>
        <source>Built-in opening sensor</source>
        <translation>Beépített nyitásérzékelő</translation>
    </message>
    <message>
        <source>Internal: %1</source>
        <translation>Belső: %1</translation>
    </message>
    <message>
        <source>%1 &gt; %2</source>
        <translation>%1 &gt; %2</translation>
    </message>
    <message>
        <source>(outside)</source>
        <translation>(kívül)</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(nincs megadva)</translation>
    </message>
    <message>
        <source>(Default) %1 ms</source>
        <translation>(Alapértelmezett) %1 ms</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>Random checking</source>
        <translation>Szúrópróbás ellenőrzés</translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>%1 megnyitása</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(nincs)</translation>
    </message>
    <message>
        <source>Default settings apply; %1</source>
        <translation>Az alapértelmezett beállítások érvényesek; %1</translation>
    </message>
    <message>
        <source>No alert set</source>
        <translation>Nincs beállított riasztás</translation>
    </message>
    <message>
        <source>Invalid card</source>
        <translation>Érvénytelen kártya</translation>
    </message>
    <message>
        <source>Unknown card</source>
        <translation>Ismeretlen kártya</translation>
    </message>
    <message>
        <source>Lost card</source>
        <translation>Elveszett kártya</translation>
    </message>
    <message>
        <source>Forced open</source>
        <translation>Erőszakos nyitás</translation>
    </message>
    <message>
        <source>Open too long (%1 secs)</source>
        <translation>Túl sokáig nyitva (%1 mp)</translation>
    </message>
    <message>
        <source>%1 (since %2)</source>
        <translation>%1 (%2 óta)</translation>
    </message>
    <message>
        <source>Controlled</source>
        <translation>Vezérelt</translation>
    </message>
    <message>
        <source> will be replaced to %1 on %2</source>
        <translation>, helyette %1 lép életbe: %2</translation>
    </message>
    <message>
        <source>Default settings %1</source>
        <translation>Alapértelmezett beállítás %1</translation>
    </message>
    <message>
        <source>(Enabled)</source>
        <translation>(Bekapcsolva)</translation>
    </message>
    <message>
        <source>(Disabled)</source>
        <translation>(Kikapcsolva)</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Engedélyezve</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Kikapcsolva</translation>
    </message>
    <message>
        <source>(No keyboard)</source>
        <translation>(Nincs billentyűzet)</translation>
    </message>
    <message>
        <source>No door was given to show.</source>
        <translation>Nincs megadva megjelenítendő ajtó.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorListTab</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Doors</source>
        <translation>Ajtók</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Részletek</translation>
    </message>
    <message>
        <source>Door list</source>
        <translation>Ajtólista</translation>
    </message>
    <message>
        <source>Select a door from the list to inspect its datasheet</source>
        <translation>Válasszon ajtót a listából az adatlapja megtekintéséhez</translation>
    </message>
    <message>
        <source>Add a controller in the controllers menu to handle doors</source>
        <translation>Ajtók kezeléséhez adjon hozzá vezérlőt a vezérlők menüben</translation>
    </message>
    <message>
        <source>Door datasheet</source>
        <translation>Ajtó adatlapja</translation>
    </message>
    <message>
        <source>The door datasheet is not available yet</source>
        <translation>Az ajtó adatlapja még nem érhető el</translation>
    </message>
    <message>
        <source>Remote open</source>
        <translation>Távoli nyitás</translation>
    </message>
    <message>
        <source>Assign profile</source>
        <translation>Profil hozzárendelése</translation>
    </message>
    <message>
        <source>No door selected</source>
        <translation>Nincs kiválasztott ajtó</translation>
    </message>
    <message>
        <source>No door is selected</source>
        <translation>Nincs ajtó kiválasztva</translation>
    </message>
    <message>
        <source>Selected door is a tripod</source>
        <translation>A kiválasztott ajtó forgóvilla</translation>
    </message>
    <message>
        <source>Access denied</source>
        <translation>Hozzáférés megtagadva</translation>
    </message>
    <message>
        <source>Door belongs to a protected zone. A special permisson needed for opening remotely.</source>
        <translation>Az ajtó védett zónához tartozik. A távoli nyitáshoz külön jogosultság szükséges.</translation>
    </message>
    <message>
        <source>Remote open: %1 failed.</source>
        <translation>Távoli nyitás: %1 sikertelen.</translation>
    </message>
    <message>
        <source>Remote command failed</source>
        <translation>A távoli parancs sikertelen</translation>
    </message>
    <message>
        <source>Remote open: %1</source>
        <translation>Távoli nyitás: %1</translation>
    </message>
    <message>
        <source>The door was opened.</source>
        <translation>Az ajtó kinyílt.</translation>
    </message>
    <message>
        <source>The door could not be opened.</source>
        <translation>Az ajtót nem sikerült kinyitni.</translation>
    </message>
    <message>
        <source>Opening the door...</source>
        <translation>Ajtó nyitása...</translation>
    </message>
    <message>
        <source>Assign door profile</source>
        <translation>Ajtóprofil hozzárendelése</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorMapObject</name>
    <message>
        <source>Delete door from map</source>
        <translation>Ajtó törlése a térképről</translation>
    </message>
    <message>
        <source>Door color</source>
        <translation>Ajtó színe</translation>
    </message>
    <message>
        <source>Dismiss alerts</source>
        <translation>Riasztások elvetése</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Remote command failed</source>
        <translation>A távoli parancs sikertelen</translation>
    </message>
    <message>
        <source>%1 failed.</source>
        <translation>%1 sikertelen.</translation>
    </message>
    <message>
        <source>%1 done.</source>
        <translation>%1 kész.</translation>
    </message>
    <message>
        <source>Sending to the controller...</source>
        <translation>Küldés a vezérlőnek...</translation>
    </message>
    <message>
        <source>%1 - Cameras</source>
        <translation>%1 - Kamerák</translation>
    </message>
    <message>
        <source>Door datasheet</source>
        <translation>Ajtó adatlapja</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorProfileDialog</name>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Timelines:</source>
        <translation>Idősávok:</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Szín</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>Szabályok</translation>
    </message>
    <message>
        <source>Door timelines (max N) - default operation is X</source>
        <translation>Ajtó-idősávok (max. N) – az alapértelmezett működés: X</translation>
    </message>
    <message>
        <source>font-size: 11px; font-family: &quot;Open Sans&quot;;</source>
        <translation>font-size: 11px; font-family: &quot;Open Sans&quot;;</translation>
    </message>
    <message>
        <source>No range.</source>
        <translation>Nincs tartomány.</translation>
    </message>
    <message>
        <source>#scrollArea{background-color: transparent;}</source>
        <translation>#scrollArea{background-color: transparent;}</translation>
    </message>
    <message>
        <source>#scrollAreaWidgetContents{background:transparent;}</source>
        <translation>#scrollAreaWidgetContents{background:transparent;}</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Előnézet</translation>
    </message>
    <message>
        <source>Door timelines (max %1) - default operation is controlled</source>
        <translation>Ajtó-idősávok (max. %1) – az alapértelmezett működés: vezérelt</translation>
    </message>
    <message>
        <source>No custom ranges defined yet, door is controlled daylong.</source>
        <translation>Még nincsenek egyedi időtartományok megadva, az ajtó egész nap vezérelt.</translation>
    </message>
    <message>
        <source>There are timelines with no custom ranges defined. They will be controlled daylong by default. Continue?</source>
        <translation>Vannak olyan idősávok, amelyekhez nincs egyedi időtartomány megadva. Ezek alapértelmezés szerint egész nap vezéreltek lesznek. Folytatja?</translation>
    </message>
    <message>
        <source>Door profiles must have at least one timeline.</source>
        <translation>Az ajtóprofiloknak legalább egy idősávval kell rendelkezniük.</translation>
    </message>
    <message>
        <source>%1 Clone</source>
        <translation>%1 másolata</translation>
    </message>
    <message>
        <source>Door profiles must have a name between 3 and 50 characters.</source>
        <translation>Az ajtóprofil nevének 3 és 50 karakter közötti hosszúságúnak kell lennie.</translation>
    </message>
    <message>
        <source>Interlock problem</source>
        <translation>Zsilipprobléma</translation>
    </message>
    <message>
        <source>These doors:</source>
        <translation>Ezek az ajtók:</translation>
    </message>
    <message>
        <source>are part of an interlock, thus these doors cannot be used with a profile, which would keep them open.</source>
        <translation>zsilip részei, ezért nem használhatók olyan profillal, amely nyitva tartaná őket.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorProfileHistoryDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Párbeszédablak</translation>
    </message>
    <message>
        <source>Doors</source>
        <translation>Ajtók</translation>
    </message>
    <message>
        <source>Door profile history</source>
        <translation>Ajtóprofil-előzmények</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorProfileHistoryModel</name>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Ettől</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Eddig</translation>
    </message>
    <message>
        <source>(Unlimited)</source>
        <translation>(Korlátlan)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorProfilePage</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Assign Profile</source>
        <translation>Profil hozzárendelése</translation>
    </message>
    <message>
        <source>Show history</source>
        <translation>Előzmények megjelenítése</translation>
    </message>
    <message>
        <source>Assign door profile</source>
        <translation>Ajtóprofil hozzárendelése</translation>
    </message>
    <message>
        <source>Door profile history</source>
        <translation>Ajtóprofil-előzmények</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorProfileRulesOverview</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Rules overview</source>
        <translation>Szabályok áttekintése</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorProfilesTab</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profilok</translation>
    </message>
    <message>
        <source>Door profiles</source>
        <translation>Ajtóprofilok</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Részletek</translation>
    </message>
    <message>
        <source>Select a single door profile to view the details</source>
        <translation>A részletek megtekintéséhez jelöljön ki egyetlen ajtóprofilt</translation>
    </message>
    <message>
        <source>Not exactly one door profile selected</source>
        <translation>Nem pontosan egy ajtóprofil van kijelölve</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Új</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Szerkesztés</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Törlés</translation>
    </message>
    <message>
        <source>No door profile selected</source>
        <translation>Nincs kijelölt ajtóprofil</translation>
    </message>
    <message>
        <source>All selected door profile are built in</source>
        <translation>Minden kijelölt ajtóprofil beépített</translation>
    </message>
    <message>
        <source>Clone</source>
        <translation>Klónozás</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Megtekintés</translation>
    </message>
    <message>
        <source>The selected door profile is built in</source>
        <translation>A kijelölt ajtóprofil beépített</translation>
    </message>
    <message>
        <source>Add new door profile</source>
        <translation>Új ajtóprofil hozzáadása</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Figyelmeztetés</translation>
    </message>
    <message>
        <source>Built-in profiles cannot be edited. Please refer to their preview for details.</source>
        <translation>A beépített profilok nem szerkeszthetők. A részleteket az előnézetükben találja.</translation>
    </message>
    <message>
        <source>Built-in profiles cannot be inspected. Please refer to their preview for details.</source>
        <translation>A beépített profilok nem vizsgálhatók meg. A részleteket az előnézetükben találja.</translation>
    </message>
    <message>
        <source>Edit door profile</source>
        <translation>Ajtóprofil szerkesztése</translation>
    </message>
    <message>
        <source>These changes invalidates some next profile connections. Those will be set to (Controlled). Are you sure?</source>
        <translation>Ezek a módosítások érvénytelenítenek néhány következőprofil-kapcsolatot. Ezek (Vezérelt) értékre állnak. Biztos benne?</translation>
    </message>
    <message>
        <source>The selected door profiles will be deleted. Continue?
(%1)</source>
        <translation>A kijelölt ajtóprofilok törlésre kerülnek. Folytatja?
(%1)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorSettingsStage</name>
    <message>
        <source>Door settings</source>
        <translation>Ajtó beállításai</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Opening sensor</source>
        <translation>Nyitásérzékelő</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Fajta</translation>
    </message>
    <message>
        <source>Relays</source>
        <translation>Relék</translation>
    </message>
    <message>
        <source>Opening time</source>
        <translation>Nyitási idő</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Alapértelmezett</translation>
    </message>
    <message>
        <source>Opening time for disabled</source>
        <translation>Nyitási idő fogyatékkal élőknek</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Riasztások</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>Invalid card</source>
        <translation>Érvénytelen kártya</translation>
    </message>
    <message>
        <source>Unknown card</source>
        <translation>Ismeretlen kártya</translation>
    </message>
    <message>
        <source>Threatcode</source>
        <translation>Fenyegetettségi kód</translation>
    </message>
    <message>
        <source>Forced open</source>
        <translation>Erőszakos nyitás</translation>
    </message>
    <message>
        <source>Lost card</source>
        <translation>Elveszett kártya</translation>
    </message>
    <message>
        <source>Bruteforce protection</source>
        <translation>Kódtörés elleni védelem</translation>
    </message>
    <message>
        <source>Open too long</source>
        <translation>Túl hosszú nyitvatartás</translation>
    </message>
    <message>
        <source> sec</source>
        <translation> mp</translation>
    </message>
    <message>
        <source>Pass-through detection</source>
        <translation>Áthaladás-érzékelés</translation>
    </message>
    <message>
        <source>Pass-through timeframe</source>
        <translation>Áthaladási időkeret</translation>
    </message>
    <message>
        <source>Reader %1</source>
        <translation>%1. olvasó</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Irány</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Be</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Ki</translation>
    </message>
    <message>
        <source>Default kind and mode</source>
        <translation>Alapértelmezett fajta és mód</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mód</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Szerep</translation>
    </message>
    <message>
        <source>Do not disturb</source>
        <translation>Ne zavarjanak</translation>
    </message>
    <message>
        <source>Supercode</source>
        <translation>Szuperkód</translation>
    </message>
    <message>
        <source>Mandatory activity code entering</source>
        <translation>Kötelező tevékenységkód megadás</translation>
    </message>
    <message>
        <source>Beep settings</source>
        <translation>Hangjelzés beállításai</translation>
    </message>
    <message>
        <source>Beep if forced open</source>
        <translation>Sípolás erőszakos nyitáskor</translation>
    </message>
    <message>
        <source>Beep if long open</source>
        <translation>Sípolás túl hosszú nyitvatartáskor</translation>
    </message>
    <message>
        <source>Ignore events</source>
        <translation>Figyelmen kívül hagyott események</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Engedélyezve</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Letiltva</translation>
    </message>
    <message>
        <source>Default settings (%1)</source>
        <translation>Alapértelmezett beállítás (%1)</translation>
    </message>
    <message>
        <source>%1 is not allowed to be a vehicle entry point.</source>
        <translation>%1 nem lehet járműbehajtási pont.</translation>
    </message>
    <message>
        <source>There is no secondary reader</source>
        <translation>Nincs másodlagos olvasó</translation>
    </message>
    <message>
        <source>No opening sensor</source>
        <translation>Nincs nyitásérzékelő</translation>
    </message>
    <message>
        <source>Built-in opening sensor</source>
        <translation>Beépített nyitásérzékelő</translation>
    </message>
    <message>
        <source>AUX input mode (NO/NC) mismatch.</source>
        <translation>Az AUX bemenet módja (NO/NC) nem egyezik.</translation>
    </message>
    <message>
        <source>Door name must be between 1 and 100 characters.</source>
        <translation>Az ajtó neve 1 és 100 karakter közötti hosszúságú lehet.</translation>
    </message>
    <message>
        <source>Use default settings. If enabled you cant change the related parameters.</source>
        <translation>Alapértelmezett beállítások használata. Bekapcsolva a kapcsolódó paraméterek nem módosíthatók.</translation>
    </message>
    <message>
        <source>Way of passing in each mode:&lt;ul&gt;&lt;li&gt;Card: only read card by reader&lt;/li&gt;&lt;li&gt;Card + PIN: after the card read by the reader enter the PIN (recommended to enter # character after entering the PIN)&lt;/li&gt;&lt;li&gt;(User ID + PIN) or card: read card by reader OR enter user ID -&gt; # -&gt; PIN&lt;/li&gt;&lt;li&gt;(Card or user ID) + PIN: (read card by reader -&amp;gt; PIN) OR (user ID -&gt; # -&gt; PIN)&lt;/li&gt;</source>
        <translation>Az áthaladás módja az egyes módokban:&lt;ul&gt;&lt;li&gt;Kártya: csak kártyaolvasás az olvasón&lt;/li&gt;&lt;li&gt;Kártya + PIN: a kártya leolvasása után a PIN megadása (a PIN után ajánlott a # karakter megadása)&lt;/li&gt;&lt;li&gt;(Felhasználóazonosító + PIN) vagy kártya: kártyaolvasás VAGY felhasználóazonosító -&gt; # -&gt; PIN&lt;/li&gt;&lt;li&gt;(Kártya vagy felhasználóazonosító) + PIN: (kártyaolvasás -&amp;gt; PIN) VAGY (felhasználóazonosító -&gt; # -&gt; PIN)&lt;/li&gt;</translation>
    </message>
    <message>
        <source>Please pay special attention when connecting the reader as the port allocation differs from the usual.</source>
        <translation>Az olvasó bekötésekor különösen figyeljen, mert a portkiosztás eltér a szokásostól.</translation>
    </message>
    <message>
        <source>Opening sensor: If an opening sensor is not installed, there is no feedback about the condition of the door.
Too long open and Violent opening alarms cannot be activated.</source>
        <translation>Nyitásérzékelő: nyitásérzékelő nélkül nincs visszajelzés az ajtó állapotáról.
A túl hosszú nyitvatartás és az erőszakos nyitás riasztása nem kapcsolható be.</translation>
    </message>
    <message>
        <source>If the user is marked as handicapped, longer open time can be set.</source>
        <translation>Fogyatékkal élőként megjelölt felhasználónak hosszabb nyitási idő állítható be.</translation>
    </message>
    <message>
        <source>Code breaking alarm is sent by the system in case of a bruteforce attack.</source>
        <translation>Kódtörési kísérlet esetén a rendszer riasztást küld.</translation>
    </message>
    <message>
        <source>Violent door opening triggers an alarm.</source>
        <translation>Az ajtó erőszakos nyitása riasztást vált ki.</translation>
    </message>
    <message>
        <source>If the door does not close on time it will generate an alarm.</source>
        <translation>Ha az ajtó nem záródik be időben, riasztás keletkezik.</translation>
    </message>
    <message>
        <source>If enabled on a reader and someone enters this code on it, the door will open and generate an alarm.</source>
        <translation>Ha az olvasón engedélyezett és valaki megadja rajta ezt a kódot, az ajtó kinyílik és riasztás keletkezik.</translation>
    </message>
    <message>
        <source>Reading of unknown cards will generate an alarm in the software.</source>
        <translation>Ismeretlen kártya leolvasásakor a szoftver riasztást ad.</translation>
    </message>
    <message>
        <source>Every refused entry will generate an alarm in the software.</source>
        <translation>Minden elutasított belépés riasztást ad a szoftverben.</translation>
    </message>
    <message>
        <source>Reading a card marked as lost will generate an alarm in the software.</source>
        <translation>Elveszettként megjelölt kártya leolvasásakor a szoftver riasztást ad.</translation>
    </message>
    <message>
        <source>%1 (needs 2 readers)</source>
        <translation>%1 (2 olvasó szükséges)</translation>
    </message>
    <message>
        <source>R%1 (inwards) R%2 (outwards)</source>
        <translation>R%1 (befelé) R%2 (kifelé)</translation>
    </message>
    <message>
        <source>R%1 (primary)</source>
        <translation>R%1 (elsődleges)</translation>
    </message>
    <message>
        <source>R%1 (primary) R%2 (mirror)</source>
        <translation>R%1 (elsődleges) R%2 (tükör)</translation>
    </message>
    <message>
        <source>Door settings has been changed</source>
        <translation>Az ajtó beállításai megváltoztak</translation>
    </message>
    <message>
        <source>Unmark as vehicle entry point?</source>
        <translation>Megszünteti a járműbehajtási pont jelölést?</translation>
    </message>
    <message>
        <source>An LPR is assigned to one of the door&apos;s readers. Do you really want to change this door&apos;s kind? The door will no longer be a vehicle entry point.</source>
        <translation>Az ajtó egyik olvasójához rendszámfelismerő tartozik. Biztosan megváltoztatja az ajtó fajtáját? Az ajtó többé nem lesz járműbehajtási pont.</translation>
    </message>
    <message>
        <source>%1 - used</source>
        <translation>%1 - használatban</translation>
    </message>
    <message>
        <source>%1 - disabled</source>
        <translation>%1 - letiltva</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorsAndMapsPage</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Configure map</source>
        <translation>Térkép beállítása</translation>
    </message>
    <message>
        <source>New map</source>
        <translation>Új térkép</translation>
    </message>
    <message>
        <source>Current tab is under editing.</source>
        <translation>Az aktuális lap szerkesztés alatt áll.</translation>
    </message>
    <message>
        <source>Delete map</source>
        <translation>Térkép törlése</translation>
    </message>
    <message>
        <source>No map to configure.</source>
        <translation>Nincs beállítható térkép.</translation>
    </message>
    <message>
        <source>No map to delete.</source>
        <translation>Nincs törölhető térkép.</translation>
    </message>
    <message>
        <source>Delete map?</source>
        <translation>Törli a térképet?</translation>
    </message>
    <message>
        <source>Do you really want to delete the map %1?</source>
        <translation>Valóban törölni szeretné a(z) %1 térképet?</translation>
    </message>
    <message>
        <source>The map could not be deleted.</source>
        <translation>A térképet nem sikerült törölni.</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Kérem, várjon...</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorsTab</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Doors</source>
        <translation>Ajtók</translation>
    </message>
    <message>
        <source>Hide overview</source>
        <translation>Áttekintés elrejtése</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>Ajtó</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>(Controlled)</source>
        <translation>(Vezérelt)</translation>
    </message>
    <message>
        <source>Valid to</source>
        <translation>Érvényes eddig</translation>
    </message>
    <message>
        <source>(unlimited)</source>
        <translation>(korlátlan)</translation>
    </message>
    <message>
        <source>Show overview</source>
        <translation>Áttekintés megjelenítése</translation>
    </message>
    <message>
        <source>Managers</source>
        <translation>Kezelők</translation>
    </message>
    <message>
        <source>Door datasheet</source>
        <translation>Ajtó adatlapja</translation>
    </message>
    <message>
        <source>Not exactly one row selected</source>
        <translation>Nem pontosan egy sor van kijelölve</translation>
    </message>
    <message>
        <source>Select managers</source>
        <translation>Kezelők kiválasztása</translation>
    </message>
</context>
<context>
    <name>sarvik::client::EditFirstcardUsersDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Párbeszédablak</translation>
    </message>
    <message>
        <source>Select managers:</source>
        <translation>Kezelők kiválasztása:</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Felhasználók</translation>
    </message>
    <message>
        <source>Unknown door</source>
        <translation>Ismeretlen ajtó</translation>
    </message>
    <message>
        <source>The door is no longer available.</source>
        <translation>Az ajtó már nem érhető el.</translation>
    </message>
    <message>
        <source>Managers</source>
        <translation>Kezelők</translation>
    </message>
    <message>
        <source>Missing managers</source>
        <translation>Hiányzó kezelők</translation>
    </message>
    <message>
        <source>Adding a managed profile requires at least one manager on each door.</source>
        <translation>Kezelt profil hozzáadásához minden ajtón legalább egy kezelő szükséges.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::EditOperatorDialog</name>
    <message>
        <source>Full name</source>
        <translation>Teljes név</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Csoport</translation>
    </message>
    <message>
        <source>Username (for login)</source>
        <translation>Felhasználónév (bejelentkezéshez)</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Jelszó</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Telefonszám</translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation>Jelszó megerősítése</translation>
    </message>
    <message>
        <source>LDAP identifier</source>
        <translation>LDAP-azonosító</translation>
    </message>
    <message>
        <source>Change password</source>
        <translation>Jelszó módosítása</translation>
    </message>
    <message>
        <source>External ID</source>
        <translation>Külső azonosító</translation>
    </message>
    <message>
        <source>Must change password</source>
        <translation>Jelszót kell változtatnia</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Username must be between 3 and 20 characters long and can only contain alphanumeric characters of the english alphabet and can not start with a number.</source>
        <translation>A felhasználónévnek 3 és 20 karakter közötti hosszúságúnak kell lennie, csak az angol ábécé betűit és számjegyeit tartalmazhatja, és nem kezdődhet számmal.</translation>
    </message>
    <message>
        <source>Phone number must be in format &apos;+00 00 000 0000&apos; (separator could be space, - or /).</source>
        <translation>A telefonszámnak &apos;+00 00 000 0000&apos; formátumúnak kell lennie (elválasztó lehet szóköz, - vagy /).</translation>
    </message>
    <message>
        <source>E-mail address must be in the format &apos;name@example.com&apos;.</source>
        <translation>Az e-mail-címnek &apos;nev@pelda.com&apos; formátumúnak kell lennie.</translation>
    </message>
    <message>
        <source>Full name must be a name between 2 and 50 characters.</source>
        <translation>A teljes név 2-50 karakter hosszú lehet.</translation>
    </message>
    <message>
        <source>Username already exists.</source>
        <translation>A felhasználónév már létezik.</translation>
    </message>
    <message>
        <source>Password must be 5-50 characters long.</source>
        <translation>A jelszó 5-50 karakter hosszú lehet.</translation>
    </message>
    <message>
        <source>The password and its confirmation must be the same.</source>
        <translation>A jelszónak és a megerősítésének egyeznie kell.</translation>
    </message>
    <message>
        <source>Duplicated e-mail address</source>
        <translation>Ismétlődő e-mail-cím</translation>
    </message>
    <message>
        <source>Duplicated external ID</source>
        <translation>Ismétlődő külső azonosító</translation>
    </message>
    <message>
        <source>The operator no longer exists.</source>
        <translation>Az operátor már nem létezik.</translation>
    </message>
    <message>
        <source>The operator belongs to no operator group.</source>
        <translation>Az operátor nem tartozik egyik operátorcsoportba sem.</translation>
    </message>
    <message>
        <source>Duplicated external id</source>
        <translation>Ismétlődő külső azonosító</translation>
    </message>
    <message>
        <source>The given external id is already used for another operator.</source>
        <translation>A megadott külső azonosítót már egy másik operátor használja.</translation>
    </message>
    <message>
        <source>The given e-mail address is already used for another operator.</source>
        <translation>A megadott e-mail-címet már egy másik operátor használja.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::EditorComponent</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>szerkesztés</translation>
    </message>
    <message>
        <source>refresh</source>
        <translation>frissítés</translation>
    </message>
    <message>
        <source>save</source>
        <translation>mentés</translation>
    </message>
    <message>
        <source>revert</source>
        <translation>visszavonás</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>várakozás</translation>
    </message>
    <message>
        <source>Waiting for server...</source>
        <translation>Várakozás a kiszolgálóra...</translation>
    </message>
    <message>
        <source>Can&apos;t edit</source>
        <translation>Nem szerkeszthető</translation>
    </message>
    <message>
        <source>Editing operator(s): %1</source>
        <translation>Szerkesztő operátor(ok): %1</translation>
    </message>
    <message>
        <source>Lock lost</source>
        <translation>A zárolás elveszett</translation>
    </message>
    <message>
        <source>Critical error: the lock lost, data might be changed on the server. All changes going to be reverted!</source>
        <translation>Kritikus hiba: a zárolás elveszett, az adatok megváltozhattak a kiszolgálón. Az összes változtatás visszavonásra kerül!</translation>
    </message>
    <message>
        <source>Your locks expired while you were offline. You must revert.</source>
        <translation>A zárolásai lejártak, amíg nem volt kapcsolat. A változtatásokat vissza kell vonnia.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::EventCellDisplay</name>
    <message>
        <source>%1 (recognized)</source>
        <translation>%1 (felismert)</translation>
    </message>
    <message>
        <source>Failed to capture location data</source>
        <translation>Nem sikerült rögzíteni a helyadatokat</translation>
    </message>
    <message>
        <source>Location: %1</source>
        <translation>Hely: %1</translation>
    </message>
    <message>
        <source>(Operator)</source>
        <translation>(Operátor)</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Felhasználó:</translation>
    </message>
    <message>
        <source>User: %1</source>
        <translation>Felhasználó: %1</translation>
    </message>
    <message>
        <source>Access group: %1</source>
        <translation>Hozzáférési csoport: %1</translation>
    </message>
    <message>
        <source>Vehicle: %1</source>
        <translation>Jármű: %1</translation>
    </message>
    <message>
        <source>Vehicle group: %1</source>
        <translation>Járműcsoport: %1</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Típus:</translation>
    </message>
    <message>
        <source>Type: %1</source>
        <translation>Típus: %1</translation>
    </message>
    <message>
        <source>Controller:</source>
        <translation>Vezérlő:</translation>
    </message>
    <message>
        <source>Controller: %1</source>
        <translation>Vezérlő: %1</translation>
    </message>
    <message>
        <source>Plan:</source>
        <translation>Terv:</translation>
    </message>
    <message>
        <source>Old version:</source>
        <translation>Régi verzió:</translation>
    </message>
    <message>
        <source>Area:</source>
        <translation>Terület:</translation>
    </message>
    <message>
        <source>New version:</source>
        <translation>Új verzió:</translation>
    </message>
    <message>
        <source>Rule:</source>
        <translation>Szabály:</translation>
    </message>
</context>
<context>
    <name>sarvik::client::EventHelper</name>
    <message>
        <source>Unknown error</source>
        <translation>Ismeretlen hiba</translation>
    </message>
    <message>
        <source>Remote command failed</source>
        <translation>Sikertelen távoli parancs</translation>
    </message>
    <message>
        <source>%1 failed: %2</source>
        <translation>%1 sikertelen: %2</translation>
    </message>
    <message>
        <source>The command has been carried out.</source>
        <translation>A parancs végrehajtva.</translation>
    </message>
    <message>
        <source>The command has failed.</source>
        <translation>A parancs sikertelen.</translation>
    </message>
    <message>
        <source>Sending the command...</source>
        <translation>Parancs küldése...</translation>
    </message>
    <message>
        <source>Remote turn inwards</source>
        <translation>Távoli átengedés befelé</translation>
    </message>
    <message>
        <source>Remote turn outwards</source>
        <translation>Távoli átengedés kifelé</translation>
    </message>
    <message>
        <source>Remote open</source>
        <translation>Távoli nyitás</translation>
    </message>
    <message>
        <source>Remote close</source>
        <translation>Távoli zárás</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Reset location</source>
        <translation>Hely visszaállítása</translation>
    </message>
    <message>
        <source>User datasheet</source>
        <translation>Felhasználó adatlapja</translation>
    </message>
    <message>
        <source>Door datasheet</source>
        <translation>Ajtó adatlapja</translation>
    </message>
    <message>
        <source>Controller datasheet</source>
        <translation>Vezérlő adatlapja</translation>
    </message>
    <message>
        <source>View cameras</source>
        <translation>Kamerák megtekintése</translation>
    </message>
    <message>
        <source>Show on map</source>
        <translation>Megjelenítés a térképen</translation>
    </message>
    <message>
        <source>Activate masterlock</source>
        <translation>Masterlock bekapcsolása</translation>
    </message>
    <message>
        <source>Deactivate masterlock</source>
        <translation>Masterlock kikapcsolása</translation>
    </message>
    <message>
        <source>Activate masterlock inwards</source>
        <translation>Masterlock bekapcsolása befelé</translation>
    </message>
    <message>
        <source>Deactivate masterlock inwards</source>
        <translation>Masterlock kikapcsolása befelé</translation>
    </message>
    <message>
        <source>Activate masterlock outwards</source>
        <translation>Masterlock bekapcsolása kifelé</translation>
    </message>
    <message>
        <source>Deactivate masterlock outwards</source>
        <translation>Masterlock kikapcsolása kifelé</translation>
    </message>
    <message>
        <source>Copy card number to clipboard</source>
        <translation>Kártyaszám másolása a vágólapra</translation>
    </message>
    <message>
        <source>Copy location to clipboard</source>
        <translation>Hely másolása a vágólapra</translation>
    </message>
    <message>
        <source>Reset user&apos;s location?</source>
        <translation>Visszaállítja a felhasználó helyét?</translation>
    </message>
    <message>
        <source>Reset users&apos; location?</source>
        <translation>Visszaállítja a felhasználók helyét?</translation>
    </message>
    <message>
        <source>You have selected 1 user. Are you sure you want to reset the last known location of this user?</source>
        <translation>1 felhasználót választott ki. Biztosan visszaállítja a felhasználó utolsó ismert helyét?</translation>
    </message>
    <message>
        <source>You have selected %1 users. Are you sure you want to reset the last known location of these users?</source>
        <translation>%1 felhasználót választott ki. Biztosan visszaállítja ezeknek a felhasználóknak az utolsó ismert helyét?</translation>
    </message>
    <message>
        <source>Open all user datasheets?</source>
        <translation>Megnyitja az összes felhasználói adatlapot?</translation>
    </message>
    <message>
        <source>You have selected %1 users. Would you like to open the datasheet of all users?</source>
        <translation>%1 felhasználót választott ki. Megnyitja az összes felhasználó adatlapját?</translation>
    </message>
    <message>
        <source>Open all door datasheets?</source>
        <translation>Megnyitja az összes ajtó adatlapját?</translation>
    </message>
    <message>
        <source>You have selected %1 doors. Would you like to open the datasheet of all doors?</source>
        <translation>%1 ajtót választott ki. Megnyitja az összes ajtó adatlapját?</translation>
    </message>
    <message>
        <source>Open all controller datasheets?</source>
        <translation>Megnyitja az összes vezérlő adatlapját?</translation>
    </message>
    <message>
        <source>You have selected %1 controllers. Would you like to open the datasheet of all controllers?</source>
        <translation>%1 vezérlőt választott ki. Megnyitja az összes vezérlő adatlapját?</translation>
    </message>
    <message>
        <source>Open all camera viewers?</source>
        <translation>Megnyitja az összes kameranézegetőt?</translation>
    </message>
    <message>
        <source>You have selected %1 locations. Would you like to open the camera viewers of all locations?</source>
        <translation>%1 helyszínt választott ki. Megnyitja az összes helyszín kameranézegetőjét?</translation>
    </message>
    <message>
        <source>%1 - Camera</source>
        <translation>%1 - Kamera</translation>
    </message>
    <message>
        <source>%1 - Cameras</source>
        <translation>%1 - Kamerák</translation>
    </message>
</context>
<context>
    <name>sarvik::client::EventListPageVexa</name>
    <message>
        <source>Description</source>
        <translation>Leírás</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Dátum és idő</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Felhasználó</translation>
    </message>
    <message>
        <source>Card number</source>
        <translation>Kártyaszám</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Hely</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ExportFormatSelectorDialog</name>
    <message>
        <source>Message</source>
        <translation>Üzenet</translation>
    </message>
    <message>
        <source>Name format</source>
        <translation>Névformátum</translation>
    </message>
    <message>
        <source>Date format</source>
        <translation>Dátumformátum</translation>
    </message>
    <message>
        <source>Card number format</source>
        <translation>Kártyaszám formátuma</translation>
    </message>
    <message>
        <source>Decimal point</source>
        <translation>Tizedesjel</translation>
    </message>
    <message>
        <source>Separator in fields</source>
        <translation>Elválasztó a mezőkben</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Nyelv</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>(Detect language)</source>
        <translation>(Nyelv felismerése)</translation>
    </message>
    <message>
        <source>(Current language)</source>
        <translation>(Jelenlegi nyelv)</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Angol</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Magyar</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Lengyel</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ExportFormatsPlaceholderProvider</name>
    <message>
        <source>No settings available for the report type</source>
        <translation>Ehhez a jelentéstípushoz nincs beállítás</translation>
    </message>
</context>
<context>
    <name>sarvik::client::FolderSettingsTab</name>
    <message>
        <source>Folder settings</source>
        <translation>Mappabeállítások</translation>
    </message>
    <message>
        <source>Upload folder</source>
        <translation>Feltöltési mappa</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Megnyitás</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Tallózás</translation>
    </message>
    <message>
        <source>Logs folder</source>
        <translation>Naplómappa</translation>
    </message>
    <message>
        <source>Select upload directory</source>
        <translation>Feltöltési mappa kiválasztása</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Mappa megnyitása</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder.</source>
        <translation>A(z) „%1” nem mappa.</translation>
    </message>
    <message>
        <source>Usable</source>
        <translation>Használható</translation>
    </message>
    <message>
        <source>Changed, not saved</source>
        <translation>Módosítva, nincs mentve</translation>
    </message>
    <message>
        <source>Not usable</source>
        <translation>Nem használható</translation>
    </message>
    <message>
        <source>Automated report folder</source>
        <translation>Automatikus jelentések mappája</translation>
    </message>
    <message>
        <source>Select automated report directory</source>
        <translation>Automatikus jelentések mappájának kiválasztása</translation>
    </message>
</context>
<context>
    <name>sarvik::client::GSTVideoPlayerWidget</name>
    <message>
        <source>%1
No live video</source>
        <translation>%1
Nincs élő kép</translation>
    </message>
</context>
<context>
    <name>sarvik::client::GetCustomTimeDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Párbeszédablak</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Üzenet</translation>
    </message>
    <message>
        <source>Custom time</source>
        <translation>Egyéni idő</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
</context>
<context>
    <name>sarvik::client::GlobalSettingsTab</name>
    <message>
        <source>Controller defaults</source>
        <translation>Vezérlő alapértékei</translation>
    </message>
    <message>
        <source>Threatcode</source>
        <translation>Fenyegetettségi kód</translation>
    </message>
    <message>
        <source>Threatcode enabled</source>
        <translation>Vészkód engedélyezve</translation>
    </message>
    <message>
        <source>Supercode</source>
        <translation>Szuperkód</translation>
    </message>
    <message>
        <source>Supercode enabled</source>
        <translation>Szuperkód engedélyezve</translation>
    </message>
    <message>
        <source>Relay delay</source>
        <translation>Relékésleltetés</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>Handicap relay delay</source>
        <translation>Akadálymentes relékésleltetés</translation>
    </message>
    <message>
        <source>Alert defaults</source>
        <translation>Riasztások alapértékei</translation>
    </message>
    <message>
        <source>Invalid card</source>
        <translation>Érvénytelen kártya</translation>
    </message>
    <message>
        <source>Unknown card</source>
        <translation>Ismeretlen kártya</translation>
    </message>
    <message>
        <source>Lost card</source>
        <translation>Elveszett kártya</translation>
    </message>
    <message>
        <source>Forced open</source>
        <translation>Erőszakos nyitás</translation>
    </message>
    <message>
        <source>Bruteforce protection</source>
        <translation>Találgatásos támadás elleni védelem</translation>
    </message>
    <message>
        <source>Open too long</source>
        <translation>Túl hosszú nyitvatartás</translation>
    </message>
    <message>
        <source>Open too long duration</source>
        <translation>Túl sokáig nyitva időtartam</translation>
    </message>
    <message>
        <source> sec</source>
        <translation> mp</translation>
    </message>
    <message>
        <source>Reader defaults</source>
        <translation>Olvasó alapértékei</translation>
    </message>
    <message>
        <source>Pass-through detection</source>
        <translation>Áthaladás-érzékelés</translation>
    </message>
    <message>
        <source>Default reader kind</source>
        <translation>Alapértelmezett olvasótípus</translation>
    </message>
    <message>
        <source>Default reader mode</source>
        <translation>Alapértelmezett olvasómód</translation>
    </message>
    <message>
        <source>Bruteforce protection enabled</source>
        <translation>Kódtörés elleni védelem engedélyezve</translation>
    </message>
    <message>
        <source>Time window</source>
        <translation>Időablak</translation>
    </message>
    <message>
        <source>Attempts</source>
        <translation>Próbálkozások</translation>
    </message>
    <message>
        <source>Blocked time</source>
        <translation>Tiltási idő</translation>
    </message>
    <message>
        <source>Invalid PIN</source>
        <translation>Érvénytelen PIN</translation>
    </message>
    <message>
        <source>Color scheme</source>
        <translation>Színséma</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Alkalmaz</translation>
    </message>
    <message>
        <source>Controller settings</source>
        <translation>Vezérlőbeállítások</translation>
    </message>
    <message>
        <source>Threatcode must be 6-8 digits long.</source>
        <translation>A vészkódnak 6-8 számjegyből kell állnia.</translation>
    </message>
    <message>
        <source>Supercode must be 6-8 digits long.</source>
        <translation>A szuperkódnak 6-8 számjegyből kell állnia.</translation>
    </message>
    <message>
        <source>Threatcode and supercode cannot be the same.</source>
        <translation>A vészkód és a szuperkód nem lehet azonos.</translation>
    </message>
    <message>
        <source>The color scheme must be pairs of a color name and a color (#rgb, #rrggbb or #aarrggbb) joined by a colon and separated by semicolons, such as &quot;page_bg:#dbd6dd;chrome_text:#ffffff&quot;.</source>
        <translation>A színséma színnév és szín (#rgb, #rrggbb vagy #aarrggbb) kettősponttal összekötött, pontosvesszővel elválasztott párjaiból áll, például &quot;page_bg:#dbd6dd;chrome_text:#ffffff&quot;.</translation>
    </message>
    <message>
        <source>In case of emergency locked doors can be opened with entering this code. It can be disabled on each door in controller settings. Attention! It also overrules interlock rules!</source>
        <translation>Vészhelyzetben e kód beírásával a zárt ajtók is kinyithatók. Ajtónként letiltható a vezérlő beállításaiban. Figyelem! A zsilipszabályokat is felülírja!</translation>
    </message>
    <message>
        <source>Doors operating in normal mode can be opened with entering this code without reading a card. It does not open locked doors. It can be disabled on each door.</source>
        <translation>A normál módban működő ajtók kártyaolvasás nélkül, e kód beírásával nyithatók. Zárt ajtót nem nyit. Ajtónként letiltható.</translation>
    </message>
    <message>
        <source>The software provides alerts for the selected event types. For &quot;Forced open&quot; and &quot;Too long open&quot; opening sensor is necessary.
Invalid card: Every refused entry will generate an alarm in the software.
Unknown card: Reading a card that is not registered in the system will generate an alarm in the software.
Lost card: Reading a card marked as lost will generate alarm in the software.
Bruteforce: Code breaking alarm is sent by the system in case of bruteforce attack.
Threatcode: If enabled on a reader and someone enters this code on it, the door will open and generate an alarm.
Forced open: Opening sensor is necessary, an alarm is triggered in case of door tension.
Too long open: If the door does not close on time it will generate an alarm.</source>
        <translation>A program a kiválasztott eseménytípusokra riaszt. A „Kifeszítve” és a „Túl sokáig nyitva” eseményhez nyitásérzékelő szükséges.
Érvénytelen kártya: minden elutasított belépés riasztást ad a programban.
Ismeretlen kártya: a rendszerben nem regisztrált kártya olvasása riasztást ad a programban.
Elveszett kártya: elveszettnek jelölt kártya olvasása riasztást ad a programban.
Kódtörés: kódtöréses támadás esetén a rendszer kódtörési riasztást küld.
Vészkód: ha egy olvasón engedélyezett, és valaki beírja rajta ezt a kódot, az ajtó kinyílik és riasztás keletkezik.
Kifeszítve: nyitásérzékelő szükséges; az ajtó feszegetésekor riasztás keletkezik.
Túl sokáig nyitva: ha az ajtó nem záródik be időben, riasztás keletkezik.</translation>
    </message>
    <message>
        <source>By enabling this function the people&apos;s location are updated only when
the opening sensor signals after a successful authentication.
On doors without an opening sensor this function cannot be used
and the people&apos;s location are updated immediately.</source>
        <translation>E funkció bekapcsolásával a személyek helyzete csak akkor frissül,
ha sikeres azonosítás után a nyitásérzékelő jelez.
Nyitásérzékelő nélküli ajtókon a funkció nem használható,
a személyek helyzete azonnal frissül.</translation>
    </message>
    <message>
        <source>Way of passing in each mode:&lt;ul&gt;&lt;li&gt;Card: only read card by reader&lt;/li&gt;&lt;li&gt;Card + PIN: after the card read by the reader enter the PIN (recommended to enter # character after entering the PIN)&lt;/li&gt;&lt;li&gt;(User ID + PIN) or card: read card by reader OR enter user ID -&gt; # -&gt; PIN&lt;/li&gt;&lt;li&gt;(Card or user ID) + PIN: (read card by reader -&amp;gt; PIN) OR (user ID -&gt; # -&gt; PIN)&lt;/li&gt;</source>
        <translation>Az áthaladás módja az egyes módokban:&lt;ul&gt;&lt;li&gt;Kártya: csak kártyaolvasás az olvasón&lt;/li&gt;&lt;li&gt;Kártya + PIN: a kártya leolvasása után a PIN megadása (a PIN után ajánlott a # karakter megadása)&lt;/li&gt;&lt;li&gt;(Felhasználóazonosító + PIN) vagy kártya: kártyaolvasás VAGY felhasználóazonosító -&gt; # -&gt; PIN&lt;/li&gt;&lt;li&gt;(Kártya vagy felhasználóazonosító) + PIN: (kártyaolvasás -&amp;gt; PIN) VAGY (felhasználóazonosító -&gt; # -&gt; PIN)&lt;/li&gt;</translation>
    </message>
    <message>
        <source>Activating this function on readers with keypads
prevents guessing the correct code by disabling
the reader for a set time after a pre-defined number
of unsuccessful attempts in a time window.</source>
        <translation>E funkció a billentyűzetes olvasókon
megakadályozza a helyes kód kitalálását: egy időablakon
belüli, előre megadott számú sikertelen próbálkozás után
az olvasót a megadott időre letiltja.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::HideEmptyRowsProvider</name>
    <message>
        <source>Hide empty rows</source>
        <translation>Üres sorok elrejtése</translation>
    </message>
</context>
<context>
    <name>sarvik::client::HistoryNavigationWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Back to</source>
        <translation>Vissza ide:</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Vissza</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Előre</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ImportFlow</name>
    <message>
        <source>Open Excel Document</source>
        <translation>Excel-dokumentum megnyitása</translation>
    </message>
    <message>
        <source>Import error</source>
        <translation>Importálási hiba</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Kérem, várjon...</translation>
    </message>
    <message>
        <source>Import: %1</source>
        <translation>Importálás: %1</translation>
    </message>
    <message>
        <source>Error occurred during importing.</source>
        <translation>Hiba történt az importálás közben.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::IncludeSummaryProvider</name>
    <message>
        <source>Include summary</source>
        <translation>Összesítés hozzáadása</translation>
    </message>
</context>
<context>
    <name>sarvik::client::InfoBar</name>
    <message>
        <source>In this page there is an overview of the latest events.</source>
        <translation>Ezen az oldalon a legutóbbi események áttekintése látható.</translation>
    </message>
    <message>
        <source>This page is being refreshed automatically, thus provides a real-time view.</source>
        <translation>Az oldal automatikusan frissül, így valós idejű képet ad.</translation>
    </message>
    <message>
        <source>Here you can set up controller-level settings.</source>
        <translation>Itt adhatja meg a vezérlőszintű beállításokat.</translation>
    </message>
    <message>
        <source>Areas are defined using the readers of the same controller.</source>
        <translation>A területeket ugyanazon vezérlő olvasóival lehet meghatározni.</translation>
    </message>
    <message>
        <source>Here you can set up global settings.</source>
        <translation>Itt adhatja meg a globális beállításokat.</translation>
    </message>
    <message>
        <source>To use global settings, the affected readers must not belong to any controller-level areas of any functions.</source>
        <translation>A globális beállítások használatához az érintett olvasók egyetlen funkció vezérlőszintű területéhez sem tartozhatnak.</translation>
    </message>
    <message>
        <source>Areas are defined using the access zones.</source>
        <translation>A területeket a hozzáférési zónákkal lehet meghatározni.</translation>
    </message>
    <message>
        <source>Welcome! Messages appearing here will help you with getting started.</source>
        <translation>Üdvözöljük! Az itt megjelenő üzenetek segítenek az első lépésekben.</translation>
    </message>
    <message>
        <source>Dashboard provides an overview about the system&apos;s status.</source>
        <translation>Az irányítópult áttekintést ad a rendszer állapotáról.</translation>
    </message>
    <message>
        <source>You can customize your dashboard using the button above.</source>
        <translation>Az irányítópultot a fenti gombbal szabhatja testre.</translation>
    </message>
    <message>
        <source>You can create several profiles to display filtered events.</source>
        <translation>Több profilt is létrehozhat a szűrt események megjelenítéséhez.</translation>
    </message>
    <message>
        <source>Here you can see every door of the system with its current state.</source>
        <translation>Itt a rendszer összes ajtaját láthatja az aktuális állapotukkal együtt.</translation>
    </message>
    <message>
        <source>Select a door to control it remotely or to see its details.</source>
        <translation>Válasszon ki egy ajtót a távvezérléséhez vagy a részletei megtekintéséhez.</translation>
    </message>
    <message>
        <source>Place doors, controllers and cameras on your floor maps.</source>
        <translation>Helyezze el az ajtókat, vezérlőket és kamerákat az alaprajzokon.</translation>
    </message>
    <message>
        <source>Double-click a door on the map to control it.</source>
        <translation>Az ajtó vezérléséhez kattintson rá duplán a térképen.</translation>
    </message>
    <message>
        <source>Here you can search all events stored in the database.</source>
        <translation>Itt kereshet az adatbázisban tárolt összes esemény között.</translation>
    </message>
    <message>
        <source>Use the filters to narrow down the list.</source>
        <translation>A lista szűkítéséhez használja a szűrőket.</translation>
    </message>
    <message>
        <source>You can save your filters and load them later.</source>
        <translation>A szűrőket elmentheti, és később betöltheti.</translation>
    </message>
    <message>
        <source>The list can be exported to a spreadsheet.</source>
        <translation>A lista táblázatba exportálható.</translation>
    </message>
    <message>
        <source>This page shows where users were seen last, based on their card events.</source>
        <translation>Ez az oldal a kártyaesemények alapján mutatja, hol látták utoljára a felhasználókat.</translation>
    </message>
    <message>
        <source>Keep in mind that these data may be inaccurate if users don&apos;t always use their cards.</source>
        <translation>Ne feledje, hogy ezek az adatok pontatlanok lehetnek, ha a felhasználók nem mindig használják a kártyájukat.</translation>
    </message>
    <message>
        <source>Select a zone to see who is inside.</source>
        <translation>Válasszon ki egy zónát, hogy lássa, ki tartózkodik benne.</translation>
    </message>
    <message>
        <source>Here you can give a temporary card to a user who forgot their own.</source>
        <translation>Itt adhat ideiglenes kártyát annak a felhasználónak, aki otthon felejtette a sajátját.</translation>
    </message>
    <message>
        <source>The replaced card of the user will be temporarily disabled.</source>
        <translation>A felhasználó helyettesített kártyája ideiglenesen le lesz tiltva.</translation>
    </message>
    <message>
        <source>Take the temporary card back to enable the user&apos;s own card again.</source>
        <translation>Vegye vissza az ideiglenes kártyát, hogy a felhasználó saját kártyája ismét működjön.</translation>
    </message>
    <message>
        <source>Here you can give cards to visitors.</source>
        <translation>Itt adhat kártyát a látogatóknak.</translation>
    </message>
    <message>
        <source>Present the card at the desk reader to fill in its number.</source>
        <translation>A kártyaszám kitöltéséhez érintse a kártyát az asztali olvasóhoz.</translation>
    </message>
    <message>
        <source>Here you can publish cards to users.</source>
        <translation>Itt adhat ki kártyákat a felhasználóknak.</translation>
    </message>
    <message>
        <source>Present the card at the desk reader or type its number.</source>
        <translation>Érintse a kártyát az asztali olvasóhoz, vagy írja be a számát.</translation>
    </message>
    <message>
        <source>Here you can watch the cameras of the system.</source>
        <translation>Itt nézheti a rendszer kameráinak képét.</translation>
    </message>
    <message>
        <source>Drag a camera onto the grid to show its picture.</source>
        <translation>A kamera képének megjelenítéséhez húzza a kamerát a rácsra.</translation>
    </message>
    <message>
        <source>Here you can set up the system-wide settings.</source>
        <translation>Itt adhatja meg a rendszerszintű beállításokat.</translation>
    </message>
    <message>
        <source>Don&apos;t forget to set the IP address pool before adding controllers to your system.</source>
        <translation>Ne felejtse el beállítani az IP-címtartományt, mielőtt vezérlőket ad a rendszerhez.</translation>
    </message>
    <message>
        <source>Here you can find, add and configure the controllers of your system.</source>
        <translation>Itt keresheti meg, veheti fel és konfigurálhatja a rendszer vezérlőit.</translation>
    </message>
    <message>
        <source>Please set the IP address pool in the System settings menu before adding controllers to your system.</source>
        <translation>Mielőtt vezérlőket ad a rendszerhez, állítsa be az IP-címtartományt a Rendszerbeállítások menüben.</translation>
    </message>
    <message>
        <source>Here you can define disasters and what happens when they occur.</source>
        <translation>Itt határozhatja meg a vészhelyzeteket, és azt, hogy mi történjen, amikor bekövetkeznek.</translation>
    </message>
    <message>
        <source>During an evacuation the doors of the affected areas are opened.</source>
        <translation>Kiürítéskor az érintett területek ajtói kinyílnak.</translation>
    </message>
    <message>
        <source>Test your disaster settings regularly.</source>
        <translation>Rendszeresen tesztelje a vészhelyzeti beállításokat.</translation>
    </message>
    <message>
        <source>Here you can add the cameras of your system.</source>
        <translation>Itt veheti fel a rendszer kameráit.</translation>
    </message>
    <message>
        <source>The access levels set on this tab apply to the shift schedule (user calendar), the worktime profiles, and the worktime reports.</source>
        <translation>Az ezen a fülön beállított hozzáférési szintek a műszakbeosztásra (felhasználói naptár), a munkaidőprofilokra és a munkaidő-kimutatásokra vonatkoznak.</translation>
    </message>
    <message>
        <source>Here you can manage the operators who may use this program.</source>
        <translation>Itt kezelheti azokat az operátorokat, akik használhatják ezt a programot.</translation>
    </message>
    <message>
        <source>Operator groups decide which pages an operator may see or change.</source>
        <translation>Az operátorcsoportok határozzák meg, mely oldalakat láthat vagy módosíthat egy operátor.</translation>
    </message>
    <message>
        <source>Here you can back up and maintain the database.</source>
        <translation>Itt készíthet biztonsági mentést az adatbázisról, és itt végezheti a karbantartását.</translation>
    </message>
    <message>
        <source>Regular backup is vital to prevent accidentally loss of data.</source>
        <translation>A rendszeres biztonsági mentés elengedhetetlen a véletlen adatvesztés elkerüléséhez.</translation>
    </message>
    <message>
        <source>In this page you can configure advanced data hangling rules.</source>
        <translation>Ezen az oldalon speciális adatkezelési szabályokat állíthat be.</translation>
    </message>
    <message>
        <source>These rules help you to comply with GDPR.</source>
        <translation>Ezek a szabályok segítenek megfelelni a GDPR előírásainak.</translation>
    </message>
    <message>
        <source>Here you can manage users and the departments they belong to.</source>
        <translation>Itt kezelheti a felhasználókat és a részlegeket, amelyekhez tartoznak.</translation>
    </message>
    <message>
        <source>Drag users onto a department to move them there.</source>
        <translation>Az áthelyezéshez húzza a felhasználókat egy részlegre.</translation>
    </message>
    <message>
        <source>Users can be imported from a spreadsheet.</source>
        <translation>A felhasználók táblázatból is importálhatók.</translation>
    </message>
    <message>
        <source>Here you can set up the guest types of visitors.</source>
        <translation>Itt adhatja meg a látogatók vendégtípusait.</translation>
    </message>
    <message>
        <source>Each guest type may have its own card and privilege settings.</source>
        <translation>Minden vendégtípusnak saját kártya- és jogosultságbeállításai lehetnek.</translation>
    </message>
    <message>
        <source>Here you can see every card of the system.</source>
        <translation>Itt láthatja a rendszer összes kártyáját.</translation>
    </message>
    <message>
        <source>Use the filters to find a card quickly.</source>
        <translation>Egy kártya gyors megtalálásához használja a szűrőket.</translation>
    </message>
    <message>
        <source>Cards can be published to users or recycled.</source>
        <translation>A kártyák kiadhatók a felhasználóknak, vagy újrahasznosíthatók.</translation>
    </message>
    <message>
        <source>The history of a card shows who held it and when.</source>
        <translation>A kártya előzményei megmutatják, ki és mikor birtokolta.</translation>
    </message>
    <message>
        <source>Access zones group the readers of an area.</source>
        <translation>A hozzáférési zónák egy terület olvasóit csoportosítják.</translation>
    </message>
    <message>
        <source>Zones are used by anti-passback, headcount and masterlock.</source>
        <translation>A zónákat az anti-passback, a létszámkorlát és a masterlock funkció használja.</translation>
    </message>
    <message>
        <source>A reader belongs to a zone by its inward or outward side.</source>
        <translation>Az olvasó a befelé vagy a kifelé néző oldalával tartozik egy zónához.</translation>
    </message>
    <message>
        <source>It&apos;s recommended to use access groups to be able to modify these privileges easily.</source>
        <translation>Ajánlott hozzáférési csoportokat használni, hogy ezek a jogosultságok könnyen módosíthatók legyenek.</translation>
    </message>
    <message>
        <source>It is possible to protect only the border of an area.</source>
        <translation>Lehetőség van csak a terület határának védelmére is.</translation>
    </message>
    <message>
        <source>Choose the scope of the rules on the tabs above.</source>
        <translation>A szabályok hatókörét a fenti füleken választhatja ki.</translation>
    </message>
    <message>
        <source>By default the masterlock function locks only the area&apos;s inward readers.</source>
        <translation>Alapértelmezés szerint a masterlock funkció csak a terület befelé néző olvasóit zárolja.</translation>
    </message>
    <message>
        <source>It is possible to protect the outward readers and the internal readers too.</source>
        <translation>A kifelé néző és a belső olvasók is védhetők.</translation>
    </message>
    <message>
        <source>Masterlock locks the readers of an area while it is armed.</source>
        <translation>A masterlock élesített állapotban zárolja a terület olvasóit.</translation>
    </message>
    <message>
        <source>An area is armed and disarmed at its dedicated readers.</source>
        <translation>A terület élesítése és hatástalanítása a kijelölt olvasóinál történik.</translation>
    </message>
    <message>
        <source>Armed areas are shown on the monitoring pages.</source>
        <translation>Az élesített területek a felügyeleti oldalakon láthatók.</translation>
    </message>
    <message>
        <source>Headcount limits how many people may be inside an area.</source>
        <translation>A létszámkorlát meghatározza, hányan tartózkodhatnak egy területen.</translation>
    </message>
    <message>
        <source>When the limit is reached, the entry readers refuse further cards.</source>
        <translation>A korlát elérésekor a belépési olvasók elutasítják a további kártyákat.</translation>
    </message>
    <message>
        <source>The current headcount of each area is shown on the monitoring pages.</source>
        <translation>Az egyes területek aktuális létszáma a felügyeleti oldalakon látható.</translation>
    </message>
    <message>
        <source>Multicard rules require several cards to open a door.</source>
        <translation>A többkártyás szabályok több kártya használatát írják elő egy ajtó nyitásához.</translation>
    </message>
    <message>
        <source>Bag check picks users at random for a check when they pass a reader.</source>
        <translation>A csomagellenőrzés véletlenszerűen választ ki felhasználókat ellenőrzésre, amikor áthaladnak egy olvasón.</translation>
    </message>
    <message>
        <source>Here you can set the company&apos;s work days and rest days.</source>
        <translation>Itt adhatja meg a vállalat munkanapjait és pihenőnapjait.</translation>
    </message>
    <message>
        <source>These days apply to every user unless their own calendar differs.</source>
        <translation>Ezek a napok minden felhasználóra érvényesek, hacsak a saját naptáruk el nem tér tőlük.</translation>
    </message>
    <message>
        <source>Here you can set the work days and rest days of individual users.</source>
        <translation>Itt adhatja meg az egyes felhasználók munkanapjait és pihenőnapjait.</translation>
    </message>
    <message>
        <source>Select several users to edit their calendars together.</source>
        <translation>Jelöljön ki több felhasználót a naptáruk együttes szerkesztéséhez.</translation>
    </message>
    <message>
        <source>Here you can assign work shifts to the days of users.</source>
        <translation>Itt rendelhet műszakokat a felhasználók napjaihoz.</translation>
    </message>
    <message>
        <source>The calendar holds the work days, rest days and shifts.</source>
        <translation>A naptár tartalmazza a munkanapokat, a pihenőnapokat és a műszakokat.</translation>
    </message>
    <message>
        <source>Start with the company calendar, then adjust users where needed.</source>
        <translation>Kezdje a vállalati naptárral, majd szükség szerint igazítsa a felhasználókét.</translation>
    </message>
    <message>
        <source>Worktime reports are calculated from these calendars.</source>
        <translation>A munkaidő-kimutatások ezekből a naptárakból készülnek.</translation>
    </message>
    <message>
        <source>Default codes are used when a user gives no activity code.</source>
        <translation>Az alapértelmezett kódok akkor érvényesek, ha a felhasználó nem ad meg tevékenységkódot.</translation>
    </message>
    <message>
        <source>Activity codes tell why a user came or left.</source>
        <translation>A tevékenységkódok megmutatják, miért érkezett vagy távozott egy felhasználó.</translation>
    </message>
    <message>
        <source>Users choose an activity code at the terminal.</source>
        <translation>A felhasználók a terminálon választják ki a tevékenységkódot.</translation>
    </message>
    <message>
        <source>Worktime profiles describe how working time is counted.</source>
        <translation>A munkaidőprofilok írják le, hogyan számítódik a munkaidő.</translation>
    </message>
    <message>
        <source>Assign a worktime profile to users or departments.</source>
        <translation>Rendeljen munkaidőprofilt felhasználókhoz vagy részlegekhez.</translation>
    </message>
    <message>
        <source>Choose a report type and its parameters to produce a report.</source>
        <translation>Kimutatás készítéséhez válassza ki a kimutatás típusát és paramétereit.</translation>
    </message>
    <message>
        <source>Here you can manage the worktime terminals of your system.</source>
        <translation>Itt kezelheti a rendszer munkaidő-terminálait.</translation>
    </message>
    <message>
        <source>Please set the IP address pool in the System settings menu before adding terminals to your system.</source>
        <translation>Mielőtt terminálokat ad a rendszerhez, állítsa be az IP-címtartományt a Rendszerbeállítások menüben.</translation>
    </message>
    <message>
        <source>Here you can see the changes waiting to be uploaded to the controllers.</source>
        <translation>Itt láthatja a vezérlőkre való feltöltésre váró változtatásokat.</translation>
    </message>
    <message>
        <source>To start the uploading process, press the button above.</source>
        <translation>A feltöltés indításához nyomja meg a fenti gombot.</translation>
    </message>
    <message>
        <source>Here you can see the earlier uploads.</source>
        <translation>Itt láthatja a korábbi feltöltéseket.</translation>
    </message>
    <message>
        <source>Select an upload to see its details and its errors.</source>
        <translation>Válasszon ki egy feltöltést a részletei és hibái megtekintéséhez.</translation>
    </message>
    <message>
        <source>Previous hint</source>
        <translation>Előző tipp</translation>
    </message>
    <message>
        <source>Next hint</source>
        <translation>Következő tipp</translation>
    </message>
    <message>
        <source>Acknowledged</source>
        <translation>Tudomásul vettem</translation>
    </message>
    <message>
        <source>Do not show again</source>
        <translation>Ne jelenjen meg többé</translation>
    </message>
    <message>
        <source>The access groups define privileges for their members.</source>
        <translation>A hozzáférési csoportok a tagjaik jogosultságait határozzák meg.</translation>
    </message>
    <message>
        <source>Each user can belong to only one group.</source>
        <translation>Minden felhasználó csak egy csoporthoz tartozhat.</translation>
    </message>
    <message>
        <source>Privileges of unassigned users have to be set individually.</source>
        <translation>A csoporthoz nem rendelt felhasználók jogosultságait egyenként kell beállítani.</translation>
    </message>
    <message>
        <source>In this tab you can view the privileges by subjects.</source>
        <translation>Ezen a lapon a jogosultságokat alanyok szerint tekintheti meg.</translation>
    </message>
    <message>
        <source>Users assigned to an access group will inherit the privileges from the group.</source>
        <translation>A hozzáférési csoporthoz rendelt felhasználók öröklik a csoport jogosultságait.</translation>
    </message>
    <message>
        <source>In this tab you can view the privileges by locations.</source>
        <translation>Ezen a lapon a jogosultságokat helyszínek szerint tekintheti meg.</translation>
    </message>
    <message>
        <source>Here you can configure the access privileges in the system.</source>
        <translation>Itt állíthatja be a rendszer hozzáférési jogosultságait.</translation>
    </message>
    <message>
        <source>After the privileges are set, you can verify the settings in the Access map menu.</source>
        <translation>A jogosultságok beállítása után a beállításokat a Hozzáférési térkép menüben ellenőrizheti.</translation>
    </message>
    <message>
        <source>With interlock you can create areas, in which only one door can be open at the same time.</source>
        <translation>A zsilip segítségével olyan területeket hozhat létre, amelyekben egyszerre csak egy ajtó lehet nyitva.</translation>
    </message>
    <message>
        <source>Time profiles define when users can access specific locations.</source>
        <translation>Az időprofilok határozzák meg, hogy a felhasználók mikor léphetnek be az egyes helyszínekre.</translation>
    </message>
    <message>
        <source>A privilege consist of a subject, a location and a time profile.</source>
        <translation>Egy jogosultság egy alanyból, egy helyszínből és egy időprofilból áll.</translation>
    </message>
    <message>
        <source>Door profiles define the daily operation of the doors.</source>
        <translation>Az ajtóprofilok határozzák meg az ajtók napi működését.</translation>
    </message>
    <message>
        <source>You can specify several timelines for different weekdays and periods.</source>
        <translation>Különböző hétköznapokra és időszakokra több idővonalat is megadhat.</translation>
    </message>
    <message>
        <source>The access map provides an overview of all priviliges in the system.</source>
        <translation>A hozzáférési térkép áttekintést ad a rendszer összes jogosultságáról.</translation>
    </message>
    <message>
        <source>After pressing the %1 button, the access map can be edited by right clicking on the cells.</source>
        <translation>A(z) %1 gomb megnyomása után a hozzáférési térkép a cellákra jobb gombbal kattintva szerkeszthető.</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>szerkesztés</translation>
    </message>
    <message>
        <source>Anti-passback is used to prevent the users to pass back their cards, or neglect card reading.</source>
        <translation>Az anti-passback megakadályozza, hogy a felhasználók visszaadják a kártyájukat, vagy kihagyják a kártyaolvasást.</translation>
    </message>
    <message>
        <source>Anti-passback violations can generate alerts, or the user can be blocked optionally.</source>
        <translation>Az anti-passback megsértése riasztást válthat ki, vagy a felhasználó igény szerint letiltható.</translation>
    </message>
    <message>
        <source>It is also possible to suspend a violating user for a few minutes.</source>
        <translation>A szabályt megsértő felhasználó néhány percre fel is függeszthető.</translation>
    </message>
    <message>
        <source>Users or groups can be marked as exceptions, thus no violation will be reported.</source>
        <translation>Felhasználók vagy csoportok kivételként jelölhetők meg, így esetükben nem jelez szabálysértést a rendszer.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::InfoButton</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Információ</translation>
    </message>
</context>
<context>
    <name>sarvik::client::InfoPopup</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
</context>
<context>
    <name>sarvik::client::InstallationGuideWidget</name>
    <message>
        <source>Export to PDF</source>
        <translation>Exportálás PDF-be</translation>
    </message>
    <message>
        <source>Reader</source>
        <translation>Olvasó</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>Nyomógomb</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Zár</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>Tükör</translation>
    </message>
    <message>
        <source>Inwards</source>
        <translation>Befelé</translation>
    </message>
    <message>
        <source>Outwards</source>
        <translation>Kifelé</translation>
    </message>
    <message>
        <source>Opening sensor</source>
        <translation>Nyitásérzékelő</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Hálózat</translation>
    </message>
    <message>
        <source>Fire</source>
        <translation>Tűz</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>Szabotázs</translation>
    </message>
    <message>
        <source>Sarvik Veltra power supply</source>
        <translation>Sarvik Veltra tápegység</translation>
    </message>
    <message>
        <source>Do not disturb</source>
        <translation>Ne zavarjanak</translation>
    </message>
    <message>
        <source>Export installation guide</source>
        <translation>Telepítési útmutató exportálása</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>PDF dokumentumok (*.pdf)</translation>
    </message>
    <message>
        <source>The installation guide could not be written to %1.</source>
        <translation>A telepítési útmutatót nem sikerült ide írni: %1.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::InterlockAreaDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Párbeszédablak</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Doors</source>
        <translation>Ajtók</translation>
    </message>
    <message>
        <source>%1 - Interlock %2</source>
        <translation>%1 - %2 zsilip</translation>
    </message>
    <message>
        <source>No reader of this controller reaches these doors of the area; they stay in it: %1</source>
        <translation>A vezérlő egyik olvasója sem éri el a terület alábbi ajtóit; a területen maradnak: %1</translation>
    </message>
    <message>
        <source>Name cannot be empty.</source>
        <translation>A név nem lehet üres.</translation>
    </message>
    <message>
        <source>Name&apos;s length must be between 3 and 50 characters.</source>
        <translation>A név hossza 3 és 50 karakter között kell legyen.</translation>
    </message>
    <message>
        <source>At least two doors required</source>
        <translation>Legalább két ajtó szükséges</translation>
    </message>
    <message>
        <source>Interlocks cannot contain a door that uses a profile which keeps it open.</source>
        <translation>A zsilip nem tartalmazhat olyan ajtót, amelynek profilja nyitva tartja.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::InterlockControllersTab</name>
    <message>
        <source>Controller</source>
        <translation>Vezérlő</translation>
    </message>
    <message>
        <source>Has active interlock configuration</source>
        <translation>Aktív zsilipkonfigurációja van</translation>
    </message>
    <message>
        <source>Has disabled interlock configuration</source>
        <translation>Kikapcsolt zsilipkonfigurációja van</translation>
    </message>
</context>
<context>
    <name>sarvik::client::InterlockDetailsView</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Interlock areas</source>
        <translation>Zsilipterületek</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Információ</translation>
    </message>
    <message>
        <source>Interlock areas - select a controller</source>
        <translation>Zsilipterületek - válasszon vezérlőt</translation>
    </message>
    <message>
        <source>Interlock areas - %1</source>
        <translation>Zsilipterületek - %1</translation>
    </message>
    <message>
        <source>Interlock configuration</source>
        <translation>Zsilipkonfiguráció</translation>
    </message>
    <message>
        <source>There are not enough free doors to create a new configuration.</source>
        <translation>Nincs elég szabad ajtó új beállítás létrehozásához.</translation>
    </message>
    <message>
        <source>Add new interlock area</source>
        <translation>Új zsilipterület hozzáadása</translation>
    </message>
    <message>
        <source>Edit interlock area</source>
        <translation>Zsilipterület szerkesztése</translation>
    </message>
    <message>
        <source>Select a controller</source>
        <translation>Válasszon vezérlőt</translation>
    </message>
    <message>
        <source>No controller selected</source>
        <translation>Nincs kiválasztott vezérlő</translation>
    </message>
    <message>
        <source>Select a controller first</source>
        <translation>Először válasszon vezérlőt</translation>
    </message>
</context>
<context>
    <name>sarvik::client::InterlockDoorsWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>Ajtó</translation>
    </message>
</context>
<context>
    <name>sarvik::client::InterlockPage</name>
    <message>
        <source>disable all</source>
        <translation>összes kikapcsolása</translation>
    </message>
    <message>
        <source>You have no access to disable</source>
        <translation>Nincs jogosultsága a kikapcsoláshoz</translation>
    </message>
    <message>
        <source>Tab is under editing.</source>
        <translation>A lap szerkesztés alatt áll.</translation>
    </message>
    <message>
        <source>Tab has no config.</source>
        <translation>A lapnak nincs beállítása.</translation>
    </message>
    <message>
        <source>enable all</source>
        <translation>összes bekapcsolása</translation>
    </message>
    <message>
        <source>Do you really want to enable every interlock area?</source>
        <translation>Valóban bekapcsolja az összes zsilipterületet?</translation>
    </message>
    <message>
        <source>Do you really want to disable every interlock area?</source>
        <translation>Valóban kikapcsolja az összes zsilipterületet?</translation>
    </message>
    <message>
        <source>Interlock</source>
        <translation>Zsilip</translation>
    </message>
</context>
<context>
    <name>sarvik::client::LPRReaderWidgetBase</name>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Access Mode</source>
        <translation>Belépési mód</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>%1. csatorna</translation>
    </message>
    <message>
        <source>Readers</source>
        <translation>Olvasók</translation>
    </message>
</context>
<context>
    <name>sarvik::client::LPRWidgetBase</name>
    <message>
        <source>License plate recognizers</source>
        <translation>Rendszámfelismerők</translation>
    </message>
    <message>
        <source>License plate recognizer details</source>
        <translation>Rendszámfelismerő adatai</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP-cím</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Csatornák</translation>
    </message>
    <message>
        <source>LPR Type</source>
        <translation>Rendszámfelismerő típusa</translation>
    </message>
    <message>
        <source>Control port</source>
        <translation>Vezérlőport</translation>
    </message>
    <message>
        <source>Data port</source>
        <translation>Adatport</translation>
    </message>
    <message>
        <source>Readers related to channels</source>
        <translation>A csatornákhoz tartozó olvasók</translation>
    </message>
    <message>
        <source>Select a single LPR to view the details</source>
        <translation>Válasszon ki egy rendszámfelismerőt az adatai megtekintéséhez</translation>
    </message>
    <message>
        <source>LPR connections problems</source>
        <translation>Rendszámfelismerő-kapcsolati hibák</translation>
    </message>
    <message>
        <source>Needs full access</source>
        <translation>Teljes hozzáférés szükséges</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Új</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Szerkesztés</translation>
    </message>
    <message>
        <source>Not exactly one recognizer selected</source>
        <translation>Nem pontosan egy felismerő van kiválasztva</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Törlés</translation>
    </message>
    <message>
        <source>No recognizer selected</source>
        <translation>Nincs kiválasztott felismerő</translation>
    </message>
    <message>
        <source>Reconnect all LPRs</source>
        <translation>Minden rendszámfelismerő újracsatlakoztatása</translation>
    </message>
    <message>
        <source>No recognizer available</source>
        <translation>Nincs elérhető felismerő</translation>
    </message>
    <message>
        <source>Reconnecting is already in progress</source>
        <translation>Az újracsatlakozás már folyamatban van</translation>
    </message>
    <message>
        <source>Add new LPR</source>
        <translation>Új rendszámfelismerő hozzáadása</translation>
    </message>
    <message>
        <source>Edit LPR</source>
        <translation>Rendszámfelismerő szerkesztése</translation>
    </message>
    <message>
        <source>Delete LPR</source>
        <translation>Rendszámfelismerő törlése</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected LPRs?
%1</source>
        <translation>Biztosan törli a kiválasztott rendszámfelismerőket?
%1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::LastLoggedInUserWidget</name>
    <message>
        <source>Valid card</source>
        <translation>Érvényes kártya</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Kérem, várjon...</translation>
    </message>
</context>
<context>
    <name>sarvik::client::LastUploadDashboardWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Uploader</source>
        <translation>Feltöltő</translation>
    </message>
    <message>
        <source>Last upload</source>
        <translation>Utolsó feltöltés</translation>
    </message>
    <message>
        <source>No last upload</source>
        <translation>Nincs korábbi feltöltés</translation>
    </message>
    <message>
        <source>No last date</source>
        <translation>Nincs dátum</translation>
    </message>
    <message>
        <source>No last state</source>
        <translation>Nincs állapot</translation>
    </message>
</context>
<context>
    <name>sarvik::client::LastUploadDashboardWidgetModel</name>
    <message>
        <source>Planned</source>
        <translation>Tervezett</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>Folyamatban</translation>
    </message>
    <message>
        <source>Successful</source>
        <translation>Sikeres</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Sikertelen</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Megszakítva</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Ismeretlen</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operátor</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Dátum</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Állapot</translation>
    </message>
</context>
<context>
    <name>sarvik::client::LoggedInAdminWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Test User</source>
        <translation>Teszt Felhasználó</translation>
    </message>
    <message>
        <source>Admin</source>
        <translation>Adminisztrátor</translation>
    </message>
    <message>
        <source>Change operator settings</source>
        <translation>Operátor beállításainak módosítása</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Kijelentkezés</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>beállítások</translation>
    </message>
    <message>
        <source>log out</source>
        <translation>kijelentkezés</translation>
    </message>
</context>
<context>
    <name>sarvik::client::LoginConnectionPages</name>
    <message>
        <source>SQLite database connection:</source>
        <translation>SQLite adatbázis-kapcsolat:</translation>
    </message>
    <message>
        <source>Create new</source>
        <translation>Új létrehozása</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Tallózás</translation>
    </message>
    <message>
        <source>PostgreSQL database connection</source>
        <translation>PostgreSQL adatbázis-kapcsolat</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Kiszolgáló</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Felhasználónév</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Jelszó</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Adatbázis</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Csatlakozás</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Kapcsolat tesztelése</translation>
    </message>
    <message>
        <source>Connection OK</source>
        <translation>A kapcsolat rendben</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MainMenu</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MainWindow</name>
    <message>
        <source>Upload failed</source>
        <translation>Sikertelen feltöltés</translation>
    </message>
    <message>
        <source>The last upload failed, some changes will not take effect.</source>
        <translation>Az utolsó feltöltés sikertelen volt, egyes módosítások nem lépnek érvénybe.</translation>
    </message>
    <message>
        <source>Accessing the manual</source>
        <translation>A kézikönyv elérése</translation>
    </message>
    <message>
        <source>Welcome!
If there are any questions regarding the operation of the software, please check the user manual, which can be accessed from the Help menu.</source>
        <translation>Üdvözöljük!
Ha kérdése van a szoftver működésével kapcsolatban, tekintse meg a felhasználói kézikönyvet, amely a Súgó menüből érhető el.</translation>
    </message>
    <message>
        <source>Go to manual</source>
        <translation>Ugrás a kézikönyvhöz</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Do not show this again.</source>
        <translation>Ne jelenjen meg újra.</translation>
    </message>
    <message>
        <source>Socket error</source>
        <translation>Socket hiba</translation>
    </message>
    <message>
        <source>Unable to initialize the device communication sockets. There may be communication errors with the devices. Please check which application uses the required ports. 
(UDP: %1%2)</source>
        <translation>Nem sikerült inicializálni az eszközkommunikációs socketeket. Kommunikációs hibák léphetnek fel az eszközökkel. Ellenőrizze, melyik alkalmazás használja a szükséges portokat. 
(UDP: %1%2)</translation>
    </message>
    <message>
        <source>Communication error</source>
        <translation>Kommunikációs hiba</translation>
    </message>
    <message>
        <source>Due to a misconfiguration, there may be communication errors with controllers. Please contact your administrator for help.</source>
        <translation>Hibás beállítás miatt kommunikációs hibák léphetnek fel a vezérlőkkel. Kérjen segítséget a rendszergazdától.</translation>
    </message>
    <message>
        <source>Upload requested</source>
        <translation>Feltöltés kérve</translation>
    </message>
    <message>
        <source>The pending changes will be uploaded to controllers soon.</source>
        <translation>A függő módosítások hamarosan feltöltésre kerülnek a vezérlőkre.</translation>
    </message>
    <message>
        <source>Unable to request an upload</source>
        <translation>Nem sikerült feltöltést kérni</translation>
    </message>
    <message>
        <source>Unable to request an upload right now. Please try again later.</source>
        <translation>Most nem lehet feltöltést kérni. Próbálja újra később.</translation>
    </message>
    <message>
        <source>Background tasks running</source>
        <translation>Háttérfeladatok futnak</translation>
    </message>
    <message>
        <source>There are background tasks running. Are you sure you want to cancel them and quit?</source>
        <translation>Háttérfeladatok futnak. Biztosan megszakítja őket és kilép?</translation>
    </message>
    <message>
        <source>Unable to open the page</source>
        <translation>Az oldal nem nyitható meg</translation>
    </message>
    <message>
        <source>The page could not be opened. Please try again later.</source>
        <translation>Az oldalt nem sikerült megnyitni. Próbálja újra később.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ManageFiltersDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Párbeszédablak</translation>
    </message>
    <message>
        <source>Existing Filters</source>
        <translation>Meglévő szűrők</translation>
    </message>
    <message>
        <source>Save new filter</source>
        <translation>Új szűrő mentése</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Validation</source>
        <translation>Érvényesítés</translation>
    </message>
    <message>
        <source>Filter Name</source>
        <translation>Szűrő neve</translation>
    </message>
    <message>
        <source>Filter must have a name between 3 and 50 characters.</source>
        <translation>A szűrő neve 3-50 karakter hosszú lehet.</translation>
    </message>
    <message>
        <source>No filter selected</source>
        <translation>Nincs kiválasztott szűrő</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Átnevezés</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Rögzítés</translation>
    </message>
    <message>
        <source>Pinning is not available for this kind of saved filter</source>
        <translation>Az ilyen típusú mentett szűrő nem rögzíthető</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Törlés</translation>
    </message>
    <message>
        <source>unpin</source>
        <translation>rögzítés feloldása</translation>
    </message>
    <message>
        <source>pin</source>
        <translation>rögzítés</translation>
    </message>
    <message>
        <source>Filter with the same name already exists</source>
        <translation>Már létezik ilyen nevű szűrő</translation>
    </message>
    <message>
        <source>Delete Filter?</source>
        <translation>Törli a szűrőt?</translation>
    </message>
    <message>
        <source>Do you really want to delete selected filter?</source>
        <translation>Biztosan törli a kiválasztott szűrőt?</translation>
    </message>
    <message>
        <source>Filter already exists</source>
        <translation>A szűrő már létezik</translation>
    </message>
    <message>
        <source>Overwrite filter?</source>
        <translation>Felülírja a szűrőt?</translation>
    </message>
    <message>
        <source>The filter cannot be saved: your operator record was not found. Please log in again.</source>
        <translation>A szűrő nem menthető: az Ön operátori rekordja nem található. Jelentkezzen be újra.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MapConfigurationDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Párbeszédablak</translation>
    </message>
    <message>
        <source>Configure map</source>
        <translation>Térkép beállítása</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Map image</source>
        <translation>Térképkép</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Tallózás</translation>
    </message>
    <message>
        <source>validation</source>
        <translation>ellenőrzés</translation>
    </message>
    <message>
        <source>New map</source>
        <translation>Új térkép</translation>
    </message>
    <message>
        <source>This map no longer exists.</source>
        <translation>Ez a térkép már nem létezik.</translation>
    </message>
    <message>
        <source>A map must have a name between 3 and 50 characters.</source>
        <translation>A térkép nevének 3 és 50 karakter között kell lennie.</translation>
    </message>
    <message>
        <source>Map with the same name already exists.</source>
        <translation>Már létezik ilyen nevű térkép.</translation>
    </message>
    <message>
        <source>A map must have a valid image</source>
        <translation>A térképnek érvényes képpel kell rendelkeznie</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Kérem, várjon...</translation>
    </message>
    <message>
        <source>%1 is too large for a map: a picture may have at most 50 MB and 100 megapixels.</source>
        <translation>%1 túl nagy egy térképhez: a kép legfeljebb 50 MB és 100 megapixel lehet.</translation>
    </message>
    <message>
        <source>Cannot load %1.</source>
        <translation>%1 nem tölthető be.</translation>
    </message>
    <message>
        <source>Delete map data?</source>
        <translation>Törli a térkép adatait?</translation>
    </message>
    <message>
        <source>The customization settings of this map will be lost. Are you sure you want to change the image?</source>
        <translation>A térkép testreszabási beállításai elvesznek. Biztosan lecseréli a képet?</translation>
    </message>
    <message>
        <source>Upload error</source>
        <translation>Feltöltési hiba</translation>
    </message>
    <message>
        <source>Error saving image for map. Please check upload folder configuration.</source>
        <translation>Hiba a térkép képének mentésekor. Ellenőrizze a feltöltési mappa beállítását.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MapContainer</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Nagyítás:</translation>
    </message>
    <message>
        <source>Map loading error</source>
        <translation>Térképbetöltési hiba</translation>
    </message>
    <message>
        <source>Unable to load map</source>
        <translation>A térkép nem tölthető be</translation>
    </message>
    <message>
        <source>Zoom %1% </source>
        <translation>Nagyítás %1% </translation>
    </message>
    <message>
        <source>Zoom level: %1%</source>
        <translation>Nagyítás mértéke: %1%</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MapEditorView</name>
    <message>
        <source>sarvik::client::MapEditorView</source>
        <translation>sarvik::client::MapEditorView</translation>
    </message>
    <message>
        <source>Objects</source>
        <translation>Objektumok</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Térkép</translation>
    </message>
    <message>
        <source>Open in new window</source>
        <translation>Megnyitás új ablakban</translation>
    </message>
    <message>
        <source>Default color:</source>
        <translation>Alapértelmezett szín:</translation>
    </message>
    <message>
        <source>Object size:</source>
        <translation>Objektumméret:</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Nagyítás:</translation>
    </message>
    <message>
        <source>Doors</source>
        <translation>Ajtók</translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation>Kamerák</translation>
    </message>
    <message>
        <source>Controllers</source>
        <translation>Vezérlők</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Kérem, várjon...</translation>
    </message>
    <message>
        <source>Show on map</source>
        <translation>Megjelenítés a térképen</translation>
    </message>
    <message>
        <source>No controllers added</source>
        <translation>Nincs hozzáadott vezérlő</translation>
    </message>
    <message>
        <source>Zoom %1% </source>
        <translation>Nagyítás %1% </translation>
    </message>
    <message>
        <source>Zoom level: %1</source>
        <translation>Nagyítás mértéke: %1</translation>
    </message>
    <message>
        <source>Another map is being edited.</source>
        <translation>Egy másik térkép szerkesztés alatt áll.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Figyelmeztetés</translation>
    </message>
    <message>
        <source>Only 3 external map windows are supported.</source>
        <translation>Legfeljebb 3 külön térképablak nyitható meg.</translation>
    </message>
    <message>
        <source>Zoom level: %1%</source>
        <translation>Nagyítás mértéke: %1%</translation>
    </message>
    <message>
        <source>Object size: %1</source>
        <translation>Objektumméret: %1</translation>
    </message>
    <message>
        <source>The map cannot be currently edited. Probably an operator is editing it.</source>
        <translation>A térkép jelenleg nem szerkeszthető. Valószínűleg egy operátor szerkeszti.</translation>
    </message>
    <message>
        <source>The map cannot be currently edited. Editing is in progress by:</source>
        <translation>A térkép jelenleg nem szerkeszthető. Szerkeszti:</translation>
    </message>
    <message>
        <source>Read-only mode</source>
        <translation>Csak olvasható mód</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MapEntity</name>
    <message>
        <source>Customization</source>
        <translation>Testreszabás</translation>
    </message>
    <message>
        <source>(Default color)</source>
        <translation>(Alapértelmezett szín)</translation>
    </message>
    <message>
        <source>Pick color</source>
        <translation>Szín választása</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MapWidget</name>
    <message>
        <source>Please wait...</source>
        <translation>Kérem, várjon...</translation>
    </message>
    <message>
        <source>door</source>
        <translation>ajtó</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>Ajtó</translation>
    </message>
    <message>
        <source>camera</source>
        <translation>kamera</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>ACU</source>
        <translation>Vezérlő</translation>
    </message>
    <message>
        <source>%1 could not be added</source>
        <translation>%1 nem adható hozzá</translation>
    </message>
    <message>
        <source>This %1 is already saved on the map %2. Every %3 can only be placed on a single map concurrently.</source>
        <translation>Ez a(z) %1 már a(z) %2 térképen van. Minden %3 egyszerre csak egy térképen lehet.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MasterDetailView</name>
    <message>
        <source>Masters</source>
        <translation>Főelemek</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MembersTableView</name>
    <message>
        <source>Users</source>
        <translation>Felhasználók</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MenuLogo</name>
    <message>
        <source>Main menu</source>
        <translation>Főmenü</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MonitorAlertCard</name>
    <message>
        <source>Alert title</source>
        <translation>Riasztás címe</translation>
    </message>
    <message>
        <source>DateTime</source>
        <translation>Dátum és idő</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Elvetés</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Felhasználónév</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Helyszín</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Műveletek</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(nincs beállítva)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MonitorAlertsRowView</name>
    <message>
        <source>Show more</source>
        <translation>Több megjelenítése</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MonitorAlertsTableView</name>
    <message>
        <source>Show less</source>
        <translation>Kevesebb megjelenítése</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MonitoringPageVexa</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Figyelmeztetés</translation>
    </message>
    <message>
        <source>Only 3 external monitoring windows are supported.</source>
        <translation>Legfeljebb 3 külső élőmegfigyelés-ablak támogatott.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MonitoringTableModel</name>
    <message>
        <source>Description</source>
        <translation>Leírás</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Dátum és idő</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Felhasználó</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Kártya</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Helyszín</translation>
    </message>
    <message>
        <source>License Plate</source>
        <translation>Rendszám</translation>
    </message>
    <message>
        <source>Container 1</source>
        <translation>1. konténer</translation>
    </message>
    <message>
        <source>Container 2</source>
        <translation>2. konténer</translation>
    </message>
    <message>
        <source>Id on ACU</source>
        <translation>Azonosító a vezérlőn</translation>
    </message>
    <message>
        <source>Collecting events (%1%)</source>
        <translation>Események gyűjtése (%1%)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MultiCardPage</name>
    <message>
        <source>Error</source>
        <translation>Hiba</translation>
    </message>
    <message>
        <source>Failed to save changes.</source>
        <translation>A módosítások mentése nem sikerült.</translation>
    </message>
    <message>
        <source>Your changes are kept; save them again or revert them.</source>
        <translation>A módosításai megmaradtak; mentse újra vagy vonja vissza őket.</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Helyszínek</translation>
    </message>
    <message>
        <source>No locations available.&lt;br/&gt;Please add controllers before setting up advanced features!</source>
        <translation>Nincs elérhető hely.&lt;br/&gt;A speciális funkciók beállítása előtt vegyen fel vezérlőket!</translation>
    </message>
    <message>
        <source>Has active multicard configuration</source>
        <translation>Aktív többkártyás beállítása van</translation>
    </message>
    <message>
        <source>Has disabled multicard configuration</source>
        <translation>Kikapcsolt többkártyás beállítása van</translation>
    </message>
    <message>
        <source>disable all</source>
        <translation>összes kikapcsolása</translation>
    </message>
    <message>
        <source>You have no access to disable</source>
        <translation>Nincs jogosultsága a kikapcsoláshoz</translation>
    </message>
    <message>
        <source>Tab is under editing.</source>
        <translation>A lap szerkesztés alatt áll.</translation>
    </message>
    <message>
        <source>There is no config for tab.</source>
        <translation>A laphoz nincs beállítás.</translation>
    </message>
    <message>
        <source>enable all</source>
        <translation>összes bekapcsolása</translation>
    </message>
    <message>
        <source>Do you really want to enable every multicard configuration?</source>
        <translation>Valóban bekapcsolja az összes többkártyás beállítást?</translation>
    </message>
    <message>
        <source>Do you really want to disable every multicard configuration?</source>
        <translation>Valóban kikapcsolja az összes többkártyás beállítást?</translation>
    </message>
    <message>
        <source>The multicard configurations could not be changed.</source>
        <translation>A többkártyás beállításokat nem sikerült módosítani.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MulticardDetailsView</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Multicard settings</source>
        <translation>Többkártyás beállítások</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Kikapcsolva</translation>
    </message>
    <message>
        <source>Disable or enable the multicard settings</source>
        <translation>A többkártyás beállítások ki- vagy bekapcsolása</translation>
    </message>
    <message>
        <source>Multicard groups</source>
        <translation>Többkártyás csoportok</translation>
    </message>
    <message>
        <source>Additional settings</source>
        <translation>További beállítások</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Információ</translation>
    </message>
    <message>
        <source>Exceptions</source>
        <translation>Kivételek</translation>
    </message>
    <message>
        <source>Mandatory</source>
        <translation>Kötelező</translation>
    </message>
    <message>
        <source>Not editing</source>
        <translation>Nincs szerkesztés</translation>
    </message>
    <message>
        <source>No item selected</source>
        <translation>Nincs kijelölt elem</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Új</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Szerkesztés</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Törlés</translation>
    </message>
    <message>
        <source>Select a location</source>
        <translation>Válasszon helyet</translation>
    </message>
    <message>
        <source> multicard config</source>
        <translation> többkártyás beállítás</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Engedélyezés</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Letiltás</translation>
    </message>
    <message>
        <source>Multicard groups - %1</source>
        <translation>Többkártyás csoportok - %1</translation>
    </message>
    <message>
        <source>Additional settings - %1</source>
        <translation>További beállítások - %1</translation>
    </message>
    <message>
        <source>No location selected</source>
        <translation>Nincs kiválasztott hely</translation>
    </message>
    <message>
        <source>Select a location first</source>
        <translation>Először válasszon helyet</translation>
    </message>
    <message>
        <source>Add multicard group</source>
        <translation>Többkártyás csoport hozzáadása</translation>
    </message>
    <message>
        <source>Edit multicard group</source>
        <translation>Többkártyás csoport szerkesztése</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MulticardGroupsDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Párbeszédablak</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Multicard rule</source>
        <translation>Többkártyás szabály</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Csoportok</translation>
    </message>
    <message>
        <source>At least one group required</source>
        <translation>Legalább egy csoport szükséges</translation>
    </message>
    <message>
        <source>Groups can only be assigned to one rule in a mutlicard config</source>
        <translation>Egy csoport egy többkártyás beállításban csak egy szabályhoz rendelhető</translation>
    </message>
    <message>
        <source>A group can not be in a rule and in an exception at the same time</source>
        <translation>Egy csoport nem lehet egyszerre szabályban és kivételben</translation>
    </message>
</context>
<context>
    <name>sarvik::client::NameFormatProvider</name>
    <message>
        <source>Name format</source>
        <translation>Névformátum</translation>
    </message>
</context>
<context>
    <name>sarvik::client::OperationsDelegate</name>
    <message>
        <source>Paid</source>
        <translation>Fizetett</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Alapértelmezett</translation>
    </message>
</context>
<context>
    <name>sarvik::client::OperatorGroupsTab</name>
    <message>
        <source>Operator groups</source>
        <translation>Operátorcsoportok</translation>
    </message>
    <message>
        <source>Privileges</source>
        <translation>Jogosultságok</translation>
    </message>
    <message>
        <source>No access</source>
        <translation>Nincs hozzáférés</translation>
    </message>
    <message>
        <source>Restricted</source>
        <translation>Korlátozott</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Teljes</translation>
    </message>
    <message>
        <source>Extra permissions</source>
        <translation>További jogosultságok</translation>
    </message>
    <message>
        <source>Please select an item from the list</source>
        <translation>Válasszon egy elemet a listából</translation>
    </message>
    <message>
        <source>Only one tab can be edited at a time.</source>
        <translation>Egyszerre csak egy lap szerkeszthető.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>If an operator has restricted access, the operator can still see the data on the pages, but cannot edit them.</source>
        <translation>Korlátozott hozzáférés esetén az operátor látja az oldalak adatait, de nem szerkesztheti azokat.</translation>
    </message>
    <message>
        <source>Not editing</source>
        <translation>Nincs szerkesztés</translation>
    </message>
    <message>
        <source>new</source>
        <translation>új</translation>
    </message>
    <message>
        <source>rename</source>
        <translation>átnevezés</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>törlés</translation>
    </message>
    <message>
        <source>No group selected</source>
        <translation>Nincs kijelölt csoport</translation>
    </message>
    <message>
        <source>Own group cannot be edited</source>
        <translation>A saját csoport nem szerkeszthető</translation>
    </message>
    <message>
        <source>Selected group has higher privileges</source>
        <translation>A kijelölt csoport magasabb jogosultságokkal rendelkezik</translation>
    </message>
    <message>
        <source>Operator group names must be unique</source>
        <translation>Az operátorcsoportok nevének egyedinek kell lennie</translation>
    </message>
    <message>
        <source>Operator group names must be at least 3 character long</source>
        <translation>Az operátorcsoportok nevének legalább 3 karakter hosszúnak kell lennie</translation>
    </message>
    <message>
        <source>Group deletion failed</source>
        <translation>A csoport törlése nem sikerült</translation>
    </message>
    <message>
        <source>Group could not be removed because it have associated to at least one operator.</source>
        <translation>A csoport nem távolítható el, mert legalább egy operátor tartozik hozzá.</translation>
    </message>
    <message>
        <source>Delete group?</source>
        <translation>Törli a csoportot?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this group?</source>
        <translation>Biztosan törli ezt a csoportot?</translation>
    </message>
</context>
<context>
    <name>sarvik::client::OperatorWorktimeSettingsTab</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Operator worktime settings</source>
        <translation>Operátorok munkaidő-beállításai</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;The following table contains the operators that have restricted access to one of the following pages:&lt;span style=&quot; font-weight:600;&quot;&gt;Calendar page, Worktime profiles page, Worktime reports page &lt;/span&gt;&lt;br/&gt;The access level for the above pages can be checked for every operator in the detailed overview.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Az alábbi táblázat azokat az operátorokat tartalmazza, akik korlátozott hozzáféréssel rendelkeznek a következő oldalak egyikéhez:&lt;span style=&quot; font-weight:600;&quot;&gt;Naptár oldal, Munkaidő-profilok oldal, Munkaidő-jelentések oldal &lt;/span&gt;&lt;br/&gt;A fenti oldalak hozzáférési szintje minden operátornál megtekinthető a részletes áttekintésben.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Departments administered by the operators</source>
        <translation>Az operátorok által kezelt részlegek</translation>
    </message>
    <message>
        <source>Hide details</source>
        <translation>Részletek elrejtése</translation>
    </message>
    <message>
        <source>Detailed access levels</source>
        <translation>Részletes hozzáférési szintek</translation>
    </message>
    <message>
        <source>Worktime</source>
        <translation>Munkaidő</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Részletek megjelenítése</translation>
    </message>
    <message>
        <source>Right click on a cell to edit the access levels</source>
        <translation>Kattintson jobb gombbal egy cellára a hozzáférési szintek szerkesztéséhez</translation>
    </message>
    <message>
        <source>Only one tab can be edited at a time.</source>
        <translation>Egyszerre csak egy lap szerkeszthető.</translation>
    </message>
    <message>
        <source>One or more selected cells can not be edited, because the access group of the opertor has either full or no access to the worktime reports menu, which can not be overwritten.</source>
        <translation>Egy vagy több kijelölt cella nem szerkeszthető, mert az operátor csoportjának teljes vagy semmilyen hozzáférése van a munkaidő-jelentések menühöz, ami nem írható felül.</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operátor</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Csoport</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nincs</translation>
    </message>
    <message>
        <source>According to the table</source>
        <translation>A táblázat szerint</translation>
    </message>
</context>
<context>
    <name>sarvik::client::OperatorsPage</name>
    <message>
        <source>Can&apos;t find the end of the document</source>
        <translation>A dokumentum vége nem található</translation>
    </message>
    <message>
        <source>There are duplicated names in the Username column</source>
        <translation>A Felhasználónév oszlopban ismétlődő nevek vannak</translation>
    </message>
    <message>
        <source>There are duplicated names in the external id column</source>
        <translation>A külső azonosító oszlopban ismétlődő nevek vannak</translation>
    </message>
    <message>
        <source>There are duplicated e-mail addresses in the e-mail column</source>
        <translation>Az e-mail oszlopban ismétlődő e-mail-címek vannak</translation>
    </message>
    <message>
        <source>There are more than one Username columns!</source>
        <translation>Egynél több Felhasználónév oszlop van!</translation>
    </message>
    <message>
        <source>The Username and Group columns are mandatory</source>
        <translation>A Felhasználónév és a Csoport oszlop kötelező</translation>
    </message>
    <message>
        <source>There is still another edit in operation.</source>
        <translation>Még egy másik szerkesztés van folyamatban.</translation>
    </message>
    <message>
        <source>Banned operators</source>
        <translation>Tiltott operátorok</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportálás</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importálás</translation>
    </message>
    <message>
        <source>Password protection banned operators</source>
        <translation>Jelszóvédelem miatt tiltott operátorok</translation>
    </message>
    <message>
        <source>Export operators</source>
        <translation>Operátorok exportálása</translation>
    </message>
    <message>
        <source>All operators will be exported to an Excel document. Select data formatting for the fields.</source>
        <translation>Minden operátor egy Excel-dokumentumba kerül exportálásra. Válassza ki a mezők adatformátumát.</translation>
    </message>
    <message>
        <source>Import operators</source>
        <translation>Operátorok importálása</translation>
    </message>
    <message>
        <source>The file could not be checked.</source>
        <translation>A fájl nem ellenőrizhető.</translation>
    </message>
    <message>
        <source>%1 operators will be updated and %2 operators will be created.</source>
        <translation>%1 operátor frissül és %2 operátor jön létre.</translation>
    </message>
    <message>
        <source>Operators successfully imported.</source>
        <translation>Az operátorok importálása sikerült.</translation>
    </message>
    <message>
        <source>Operators are being imported.</source>
        <translation>Az operátorok importálása folyamatban.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::OperatorsTab</name>
    <message>
        <source>Operators</source>
        <translation>Operátorok</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nincs</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Login name</source>
        <translation>Bejelentkezési név</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Csoport</translation>
    </message>
    <message>
        <source>Last login</source>
        <translation>Utolsó bejelentkezés</translation>
    </message>
    <message>
        <source>Is active</source>
        <translation>Aktív</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktív</translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation>Inaktív</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Új</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>szerkesztés</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>törlés</translation>
    </message>
    <message>
        <source>activate</source>
        <translation>aktiválás</translation>
    </message>
    <message>
        <source>view</source>
        <translation>megtekintés</translation>
    </message>
    <message>
        <source>No exactly one operator selected</source>
        <translation>Nem pontosan egy operátor van kijelölve</translation>
    </message>
    <message>
        <source>No operators selected</source>
        <translation>Nincs kijelölt operátor</translation>
    </message>
    <message>
        <source>The logged-in operator is not among the listed operators</source>
        <translation>A bejelentkezett operátor nincs a listázott operátorok között</translation>
    </message>
    <message>
        <source>Currently logged in operator cannot be deleted or disabled</source>
        <translation>A jelenleg bejelentkezett operátor nem törölhető és nem tiltható le</translation>
    </message>
    <message>
        <source>The selected operator cannot be deleted or activated/inactivated</source>
        <translation>A kijelölt operátor nem törölhető és nem aktiválható/inaktiválható</translation>
    </message>
    <message>
        <source>The main admin cannot be deleted</source>
        <translation>A fő adminisztrátor nem törölhető</translation>
    </message>
    <message>
        <source>deactivate</source>
        <translation>inaktiválás</translation>
    </message>
    <message>
        <source>New operator</source>
        <translation>Új operátor</translation>
    </message>
    <message>
        <source>Edit operator</source>
        <translation>Operátor szerkesztése</translation>
    </message>
    <message>
        <source>Delete all operators?</source>
        <translation>Törli az összes operátort?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected operators?</source>
        <translation>Biztosan törli a kijelölt operátorokat?</translation>
    </message>
</context>
<context>
    <name>sarvik::client::PageBase</name>
    <message>
        <source>Unsaved changes</source>
        <translation>Nem mentett változtatások</translation>
    </message>
    <message>
        <source>There are unsaved changes. Would you like to save them before continuing?</source>
        <translation>Nem mentett változtatások vannak. Menti őket a folytatás előtt?</translation>
    </message>
    <message>
        <source>Access denied!</source>
        <translation>Hozzáférés megtagadva!</translation>
    </message>
</context>
<context>
    <name>sarvik::client::PageContainerWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Oldal</translation>
    </message>
</context>
<context>
    <name>sarvik::client::PasswordDialog</name>
    <message>
        <source>Controller password</source>
        <translation>Vezérlőjelszó</translation>
    </message>
    <message>
        <source>No password</source>
        <translation>Nincs jelszó</translation>
    </message>
    <message>
        <source>Use password</source>
        <translation>Jelszó használata</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Jelszó</translation>
    </message>
    <message>
        <source>Save and upload</source>
        <translation>Mentés és feltöltés</translation>
    </message>
    <message>
        <source>Controllers and terminals</source>
        <translation>Vezérlők és terminálok</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Típus</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Sorozatszám</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Állapot</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Tétlen</translation>
    </message>
    <message>
        <source>Sending password...</source>
        <translation>Jelszó küldése...</translation>
    </message>
    <message>
        <source>Password set</source>
        <translation>Jelszó beállítva</translation>
    </message>
    <message>
        <source>Failed: Timeout</source>
        <translation>Sikertelen: időtúllépés</translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation>A jelszó túl rövid</translation>
    </message>
    <message>
        <source>Settings updated</source>
        <translation>Beállítások frissítve</translation>
    </message>
    <message>
        <source>New controllers will use this password. Please check existing controllers&apos; status. If there are failures, you may need to reset and upload the affected controllers.</source>
        <translation>Az új vezérlők ezt a jelszót fogják használni. Ellenőrizze a meglévő vezérlők állapotát. Hiba esetén lehet, hogy az érintett vezérlőket alaphelyzetbe kell állítani és újra fel kell tölteni.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Hiba</translation>
    </message>
    <message>
        <source>Unable to set password.</source>
        <translation>A jelszó nem állítható be.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::PermanentUserDeletionDialog</name>
    <message>
        <source>Permanent user deletion</source>
        <translation>Felhasználók végleges törlése</translation>
    </message>
    <message>
        <source>Users marked for deletion</source>
        <translation>Törlésre jelölt felhasználók</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>Felhasználóazonosító</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Marked for deletion</source>
        <translation>Törlésre jelölve</translation>
    </message>
    <message>
        <source>Access group</source>
        <translation>Hozzáférési csoport</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nincs</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Törlés</translation>
    </message>
    <message>
        <source>Permanent visitor deletion</source>
        <translation>Látogatók végleges törlése</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Összes kijelölése</translation>
    </message>
    <message>
        <source>Select none</source>
        <translation>Kijelölés megszüntetése</translation>
    </message>
    <message>
        <source>There are still pending uploads</source>
        <translation>Még vannak függőben lévő feltöltések</translation>
    </message>
    <message>
        <source>visitors</source>
        <translation>látogatók</translation>
    </message>
    <message>
        <source>users</source>
        <translation>felhasználók</translation>
    </message>
    <message>
        <source>This operation will irreversibly delete the selected %1&apos; %2. Are you sure you want to continue?</source>
        <translation>Ez a művelet visszavonhatatlanul törli a kijelölt %1 %2. Biztosan folytatja?</translation>
    </message>
    <message>
        <source>personal and movement data</source>
        <translation>személyes és mozgási adatait</translation>
    </message>
    <message>
        <source>I want to permanently delete personal and movement data</source>
        <translation>Véglegesen törölni szeretném a személyes és mozgási adatokat</translation>
    </message>
    <message>
        <source>Permanently delete selected visitors.</source>
        <translation>A kijelölt látogatók végleges törlése.</translation>
    </message>
    <message>
        <source>Permanently delete selected users.</source>
        <translation>A kijelölt felhasználók végleges törlése.</translation>
    </message>
    <message>
        <source>The visitor deletion was successfull!</source>
        <translation>A látogatók törlése sikerült!</translation>
    </message>
    <message>
        <source>The user deletion was successfull!</source>
        <translation>A felhasználók törlése sikerült!</translation>
    </message>
    <message>
        <source>The selected visitors are being deleted.</source>
        <translation>A kijelölt látogatók törlése folyamatban van.</translation>
    </message>
    <message>
        <source>The selected users are being deleted.</source>
        <translation>A kijelölt felhasználók törlése folyamatban van.</translation>
    </message>
    <message>
        <source>The task did not finish properly, please try again!</source>
        <translation>A feladat nem fejeződött be megfelelően, kérjük, próbálja újra!</translation>
    </message>
</context>
<context>
    <name>sarvik::client::PinnedDoorsWidget</name>
    <message>
        <source>Activate masterlock</source>
        <translation>Masterlock bekapcsolása</translation>
    </message>
    <message>
        <source>Deactivate masterlock</source>
        <translation>Masterlock kikapcsolása</translation>
    </message>
    <message>
        <source>Activate masterlock inwards</source>
        <translation>Masterlock bekapcsolása befelé</translation>
    </message>
    <message>
        <source>Deactivate masterlock inwards</source>
        <translation>Masterlock kikapcsolása befelé</translation>
    </message>
    <message>
        <source>Activate masterlock outwards</source>
        <translation>Masterlock bekapcsolása kifelé</translation>
    </message>
    <message>
        <source>Deactivate masterlock outwards</source>
        <translation>Masterlock kikapcsolása kifelé</translation>
    </message>
    <message>
        <source>Remote open</source>
        <translation>Távoli nyitás</translation>
    </message>
    <message>
        <source>Remote close</source>
        <translation>Távoli zárás</translation>
    </message>
    <message>
        <source>Remote turn inwards</source>
        <translation>Távoli átengedés befelé</translation>
    </message>
    <message>
        <source>Remote turn outwards</source>
        <translation>Távoli átengedés kifelé</translation>
    </message>
    <message>
        <source>Door datasheet</source>
        <translation>Ajtó adatlapja</translation>
    </message>
    <message>
        <source>Keep open</source>
        <translation>Nyitva tartás</translation>
    </message>
    <message>
        <source>Keep closed</source>
        <translation>Zárva tartás</translation>
    </message>
    <message>
        <source>Use door profile</source>
        <translation>Ajtóprofil használata</translation>
    </message>
    <message>
        <source>View cameras</source>
        <translation>Kamerák megtekintése</translation>
    </message>
    <message>
        <source>Show on map</source>
        <translation>Megjelenítés a térképen</translation>
    </message>
    <message>
        <source>Saving failed</source>
        <translation>Sikertelen mentés</translation>
    </message>
    <message>
        <source>The new order of the doors could not be saved.</source>
        <translation>Nem sikerült menteni az ajtók új sorrendjét.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Remote command failed</source>
        <translation>Sikertelen távoli parancs</translation>
    </message>
    <message>
        <source>%1 failed.</source>
        <translation>Sikertelen: %1.</translation>
    </message>
    <message>
        <source>%1 - Cameras</source>
        <translation>%1 - Kamerák</translation>
    </message>
    <message>
        <source>Activate masterlock - %1</source>
        <translation>Masterlock bekapcsolása - %1</translation>
    </message>
    <message>
        <source>Deactivate masterlock - %1</source>
        <translation>Masterlock kikapcsolása - %1</translation>
    </message>
    <message>
        <source>Ctrl+Left and Ctrl+Right move the selected door&apos;s tile.</source>
        <translation>A Ctrl+Bal és a Ctrl+Jobb nyíl a kijelölt ajtó csempéjét mozgatja.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::PlaceholderTutorial</name>
    <message>
        <source>information about what to do</source>
        <translation>tájékoztatás a teendőkről</translation>
    </message>
</context>
<context>
    <name>sarvik::client::PluginManualWidget</name>
    <message>
        <source>%1 MANUAL</source>
        <translation>%1 KÉZIKÖNYV</translation>
    </message>
    <message>
        <source>&lt;b&gt;Click to open %1 manual in your default PDF viewer.&lt;/b&gt;</source>
        <translation>&lt;b&gt;Kattintson ide a(z) %1 kézikönyv megnyitásához az alapértelmezett PDF-megjelenítőben.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Open %1 manual</source>
        <translation>A(z) %1 kézikönyv megnyitása</translation>
    </message>
</context>
<context>
    <name>sarvik::client::PopupWidget</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>sarvik::client::PowerSupplyStage</name>
    <message>
        <source>Power supply</source>
        <translation>Tápegység</translation>
    </message>
    <message>
        <source>Supply type</source>
        <translation>Tápegység típusa</translation>
    </message>
    <message>
        <source>Battery capacity</source>
        <translation>Akkumulátor kapacitása</translation>
    </message>
    <message>
        <source> Ah</source>
        <translation> Ah</translation>
    </message>
    <message>
        <source>Battery installation date</source>
        <translation>Akkumulátor beszerelésének dátuma</translation>
    </message>
    <message>
        <source>Set to current date</source>
        <translation>Mai dátum beállítása</translation>
    </message>
    <message>
        <source>Battery expiration</source>
        <translation>Akkumulátor lejárata</translation>
    </message>
    <message>
        <source>Test battery</source>
        <translation>Akkumulátor tesztelése</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Teszt</translation>
    </message>
    <message>
        <source>Every </source>
        <translation>Minden </translation>
    </message>
    <message>
        <source> weeks</source>
        <translation> hetente</translation>
    </message>
    <message>
        <source>on</source>
        <translation>napon:</translation>
    </message>
    <message>
        <source>at</source>
        <translation>időpont:</translation>
    </message>
    <message>
        <source>Sarvik PSU</source>
        <translation>Sarvik tápegység</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Egyéb</translation>
    </message>
    <message>
        <source>The service life of the battery has expired.</source>
        <translation>Az akkumulátor élettartama lejárt.</translation>
    </message>
    <message>
        <source>If the controller is equipped with a Sarvik Veltra 5+1 PSU, then automatic battery testing sessions can be scheduled which can measure battery degradation and indicate it in advance.</source>
        <translation>Ha a vezérlő Sarvik Veltra 5+1 tápegységgel van felszerelve, automatikus akkumulátortesztek ütemezhetők, amelyek mérik az akkumulátor elhasználódását és előre jelzik azt.</translation>
    </message>
    <message>
        <source>This controller has no power supply unit.</source>
        <translation>Ehhez a vezérlőhöz nem tartozik tápegység.</translation>
    </message>
    <message>
        <source>No test frequency selected.</source>
        <translation>Nincs kiválasztva a teszt gyakorisága.</translation>
    </message>
    <message>
        <source>No test time selected.</source>
        <translation>Nincs kiválasztva a teszt időpontja.</translation>
    </message>
    <message>
        <source>Note: Sarvik PSU will report status periodically</source>
        <translation>Megjegyzés: a Sarvik tápegység rendszeresen jelenti az állapotát</translation>
    </message>
    <message>
        <source>Note: non Sarvik PSU will not report status</source>
        <translation>Megjegyzés: a nem Sarvik tápegység nem jelenti az állapotát</translation>
    </message>
    <message>
        <source> week</source>
        <translation> hetente</translation>
    </message>
</context>
<context>
    <name>sarvik::client::PrivilegeCategoryWidget</name>
    <message>
        <source>sarvik::client::PrivilegeCategoryWidget</source>
        <translation>sarvik::client::PrivilegeCategoryWidget</translation>
    </message>
    <message>
        <source>No access</source>
        <translation>Nincs hozzáférés</translation>
    </message>
    <message>
        <source>Restricted</source>
        <translation>Korlátozott</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Teljes</translation>
    </message>
</context>
<context>
    <name>sarvik::client::PrivilegeOperationsWidget</name>
    <message>
        <source>Remove</source>
        <translation>Eltávolítás</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Visszaállítás</translation>
    </message>
</context>
<context>
    <name>sarvik::client::PrivilegeTableModel</name>
    <message>
        <source>Subject</source>
        <translation>Alany</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Helyszín</translation>
    </message>
    <message>
        <source>Time profile</source>
        <translation>Időprofil</translation>
    </message>
    <message>
        <source>Operations</source>
        <translation>Műveletek</translation>
    </message>
    <message>
        <source>Choose a time profile for every privilege.</source>
        <translation>Válasszon időprofilt minden jogosultsághoz.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::PrivilegeWidget</name>
    <message>
        <source>sarvik::client::PrivilegeWidget</source>
        <translation>sarvik::client::PrivilegeWidget</translation>
    </message>
    <message>
        <source>No access</source>
        <translation>Nincs hozzáférés</translation>
    </message>
    <message>
        <source>Restricted</source>
        <translation>Korlátozott</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Teljes</translation>
    </message>
</context>
<context>
    <name>sarvik::client::PublishCardDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Párbeszédablak</translation>
    </message>
    <message>
        <source>Publish card</source>
        <translation>Kártya kiadása</translation>
    </message>
    <message>
        <source>Visitor selection</source>
        <translation>Látogató kiválasztása</translation>
    </message>
    <message>
        <source>Personal data</source>
        <translation>Személyes adatok</translation>
    </message>
    <message>
        <source>Add photo</source>
        <translation>Fénykép hozzáadása</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Fénykép</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Típus</translation>
    </message>
    <message>
        <source>Remaining entries:</source>
        <translation>Hátralévő belépések:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Visszaállítás</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Keresztnév</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Vezetéknév</translation>
    </message>
    <message>
        <source>Displayed name</source>
        <translation>Megjelenített név</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Cég</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Részleg</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Job title</source>
        <translation>Beosztás</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Access group</source>
        <translation>Hozzáférési csoport</translation>
    </message>
    <message>
        <source>Id Card number</source>
        <translation>Személyi igazolvány száma</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>Felhasználóazonosító</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>User is handicapped</source>
        <translation>A felhasználó mozgáskorlátozott</translation>
    </message>
    <message>
        <source>Activate user</source>
        <translation>Felhasználó aktiválása</translation>
    </message>
    <message>
        <source>Send welcome email</source>
        <translation>Üdvözlő e-mail küldése</translation>
    </message>
    <message>
        <source>Generate QR code</source>
        <translation>QR-kód generálása</translation>
    </message>
    <message>
        <source>License plate</source>
        <translation>Rendszám</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Cím</translation>
    </message>
    <message>
        <source>Escorting user</source>
        <translation>Kísérő felhasználó</translation>
    </message>
    <message>
        <source>Assigned cards</source>
        <translation>Hozzárendelt kártyák</translation>
    </message>
    <message>
        <source>Long live guest label</source>
        <translation>Tartós vendég címke</translation>
    </message>
    <message>
        <source>No current cards</source>
        <translation>Nincsenek aktuális kártyák</translation>
    </message>
    <message>
        <source>Upload immediately</source>
        <translation>Azonnali feltöltés</translation>
    </message>
    <message>
        <source>Validation</source>
        <translation>Érvényesítés</translation>
    </message>
</context>
<context>
    <name>sarvik::client::RecentDatabasesItem</name>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Remove item</source>
        <translation>Elem eltávolítása</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Csatlakozás</translation>
    </message>
    <message>
        <source>Open file location</source>
        <translation>Fájl helyének megnyitása</translation>
    </message>
    <message>
        <source>Remove from list</source>
        <translation>Eltávolítás a listából</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this item?</source>
        <translation>Biztosan eltávolítja ezt az elemet?</translation>
    </message>
    <message>
        <source>%1 (will be created)</source>
        <translation>%1 (még létrejön)</translation>
    </message>
    <message>
        <source>Connection name: %1</source>
        <translation>Kapcsolat neve: %1</translation>
    </message>
    <message>
        <source>Database: %1</source>
        <translation>Adatbázis: %1</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>%1 eltávolítása</translation>
    </message>
    <message>
        <source>Connect to %1</source>
        <translation>Csatlakozás ehhez: %1</translation>
    </message>
    <message>
        <source>Local database</source>
        <translation>Helyi adatbázis</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ReconnectDialog</name>
    <message>
        <source>Reconnecting...</source>
        <translation>Újracsatlakozás...</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Újracsatlakozás</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Mégse</translation>
    </message>
</context>
<context>
    <name>sarvik::client::RecycleDialog</name>
    <message>
        <source>Recycle cards</source>
        <translation>Kártyák újrahasznosítása</translation>
    </message>
    <message>
        <source>Cards to recycle</source>
        <translation>Újrahasznosítandó kártyák</translation>
    </message>
    <message>
        <source>Upload immediately</source>
        <translation>Azonnali feltöltés</translation>
    </message>
    <message>
        <source>Deactivate guests</source>
        <translation>Vendégek inaktiválása</translation>
    </message>
    <message>
        <source>Read cards to recycle</source>
        <translation>Olvassa be az újrahasznosítandó kártyákat</translation>
    </message>
    <message>
        <source>Card owner</source>
        <translation>Kártyatulajdonos</translation>
    </message>
    <message>
        <source>No owner</source>
        <translation>Nincs tulajdonos</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Szám</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Fajta</translation>
    </message>
    <message>
        <source>No kind</source>
        <translation>Nincs fajta</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Funkció</translation>
    </message>
    <message>
        <source>No function</source>
        <translation>Nincs funkció</translation>
    </message>
    <message>
        <source>Valid to</source>
        <translation>Érvényesség vége</translation>
    </message>
    <message>
        <source>Operations</source>
        <translation>Műveletek</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Eltávolítás</translation>
    </message>
    <message>
        <source>Cannot recycle card</source>
        <translation>A kártya nem hasznosítható újra</translation>
    </message>
    <message>
        <source>This card is unknown.</source>
        <translation>Ez a kártya ismeretlen.</translation>
    </message>
    <message>
        <source>Can&apos;t recycle card</source>
        <translation>A kártya nem hasznosítható újra</translation>
    </message>
    <message>
        <source>This card is not a guest card or temporary card!</source>
        <translation>Ez a kártya se nem vendégkártya, se nem ideiglenes kártya!</translation>
    </message>
    <message>
        <source>Card already recycled</source>
        <translation>A kártyát már újrahasznosította</translation>
    </message>
    <message>
        <source>This card has already been recycled recently.</source>
        <translation>Ezt a kártyát nemrég már újrahasznosította.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ReportColumnsProvider</name>
    <message>
        <source>Columns</source>
        <translation>Oszlopok</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ReportColumnsProviderCalendarCells</name>
    <message>
        <source>Cell data</source>
        <translation>Cellaadatok</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ReportColumnsProviderCalendarDetails</name>
    <message>
        <source>Detailed data</source>
        <translation>Részletes adatok</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ReportDayOffStatusProvider</name>
    <message>
        <source>Day off status</source>
        <translation>Távollét állapota</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Mind</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ReportDayOffTypeProvider</name>
    <message>
        <source>Day off type</source>
        <translation>Távollét típusa</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Mind</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ReportDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Párbeszédablak</translation>
    </message>
    <message>
        <source>Saved reports</source>
        <translation>Mentett jelentések</translation>
    </message>
    <message>
        <source>Report types</source>
        <translation>Jelentéstípusok</translation>
    </message>
    <message>
        <source>Report parameters</source>
        <translation>Jelentés paraméterei</translation>
    </message>
    <message>
        <source>Export format</source>
        <translation>Exportálási formátum</translation>
    </message>
    <message>
        <source>Save report</source>
        <translation>Jelentés mentése</translation>
    </message>
    <message>
        <source>To save a report, press the &quot;new&quot; button on the left toolbar.</source>
        <translation>Jelentés mentéséhez nyomja meg a bal oldali eszköztár „új” gombját.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Mégse</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportálás</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Mentés</translation>
    </message>
    <message>
        <source>(Unsaved report)</source>
        <translation>(Nem mentett jelentés)</translation>
    </message>
    <message>
        <source>And %1 more...</source>
        <translation>És még %1...</translation>
    </message>
    <message>
        <source>This report name is already in use:</source>
        <translation>Ez a jelentésnév már foglalt:</translation>
    </message>
    <message>
        <source>These report names are already in use:</source>
        <translation>Ezek a jelentésnevek már foglaltak:</translation>
    </message>
    <message>
        <source>Invalid report name</source>
        <translation>Érvénytelen jelentésnév</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Hiba</translation>
    </message>
    <message>
        <source>Unable to open the selected file. Try another location or file.</source>
        <translation>A kiválasztott fájl nem nyitható meg. Próbáljon másik helyet vagy fájlt.</translation>
    </message>
    <message>
        <source>Export: %1</source>
        <translation>Exportálás: %1</translation>
    </message>
    <message>
        <source>Use the folder icon to open the exported file</source>
        <translation>Az exportált fájl megnyitásához használja a mappa ikont</translation>
    </message>
    <message>
        <source>The task did not finish properly, please try again!</source>
        <translation>A feladat nem fejeződött be megfelelően, próbálja újra!</translation>
    </message>
    <message>
        <source>Report is being generated.</source>
        <translation>A jelentés készül.</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Új</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Törlés</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Visszaállítás</translation>
    </message>
    <message>
        <source>The selected report cannot be deleted</source>
        <translation>A kiválasztott jelentés nem törölhető</translation>
    </message>
    <message>
        <source>No full access to the selected report</source>
        <translation>Nincs teljes hozzáférés a kiválasztott jelentéshez</translation>
    </message>
    <message>
        <source>The selected report is used in an automated report</source>
        <translation>A kiválasztott jelentést egy automatikus jelentés használja</translation>
    </message>
    <message>
        <source>The selected report cannot be reverted</source>
        <translation>A kiválasztott jelentés nem állítható vissza</translation>
    </message>
    <message>
        <source>Newly created reports cannot be reverted</source>
        <translation>Az újonnan létrehozott jelentések nem állíthatók vissza</translation>
    </message>
    <message>
        <source>The selected report has no changes</source>
        <translation>A kiválasztott jelentésben nincs változás</translation>
    </message>
    <message>
        <source>New report</source>
        <translation>Új jelentés</translation>
    </message>
    <message>
        <source>Delete saved report</source>
        <translation>Mentett jelentés törlése</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected report?</source>
        <translation>Biztosan törli a kiválasztott jelentést?</translation>
    </message>
    <message>
        <source>Missing original state</source>
        <translation>Hiányzó eredeti állapot</translation>
    </message>
    <message>
        <source>The original state for this report cannot be found.</source>
        <translation>A jelentés eredeti állapota nem található.</translation>
    </message>
    <message>
        <source>Report name is already being used</source>
        <translation>A jelentésnév már foglalt</translation>
    </message>
    <message>
        <source>The saved report must have a name between 1 and 100 characters.</source>
        <translation>A mentett jelentés nevének 1 és 100 karakter közöttinek kell lennie.</translation>
    </message>
    <message>
        <source>%1 has</source>
        <translation>%1 operátornak</translation>
    </message>
    <message>
        <source>%1 and %2 more operators have</source>
        <translation>%1 és még %2 operátornak</translation>
    </message>
    <message>
        <source>This operator</source>
        <translation>Ez az operátor</translation>
    </message>
    <message>
        <source>These operators</source>
        <translation>Ezek az operátorok</translation>
    </message>
    <message>
        <source>Different access levels</source>
        <translation>Eltérő hozzáférési szintek</translation>
    </message>
    <message>
        <source>%1 no access to one or more users in the selected time interval. %2  will be able to see the saved report, but will not be able to see the worktime data in the time intervals without access. Do you wish to continue?</source>
        <translation>%1 nincs hozzáférése egy vagy több felhasználóhoz a kiválasztott időszakban. %2 látni fogja a mentett jelentést, de a hozzáférés nélküli időszakok munkaidőadatait nem. Folytatja?</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Jelentés</translation>
    </message>
    <message>
        <source>This report cannot be shown: no report window is installed for it.</source>
        <translation>Ez a jelentés nem jeleníthető meg: nincs hozzá telepített jelentésablak.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ReportDocumentCountProvider</name>
    <message>
        <source>Number of documents</source>
        <translation>Dokumentumok száma</translation>
    </message>
    <message>
        <source>This combo box specifies the number of documents to be exported.&lt;br/&gt;&lt;b&gt;Multiple documents:&lt;/b&gt; Every report is in an individual file.&lt;br/&gt;&lt;b&gt;Singe tabbed document:&lt;/b&gt; The reports are contained in a single file, on different tabs.&lt;br/&gt;&lt;b&gt;Single merged document:&lt;/b&gt; The reports are contained in a single file, on a single tab.&lt;br/&gt;</source>
        <translation>Ez a lista adja meg az exportálandó dokumentumok számát.&lt;br/&gt;&lt;b&gt;Több dokumentum:&lt;/b&gt; minden jelentés külön fájlban.&lt;br/&gt;&lt;b&gt;Egy dokumentum füllel:&lt;/b&gt; a jelentések egy fájlban, külön füleken.&lt;br/&gt;&lt;b&gt;Egy összevont dokumentum:&lt;/b&gt; a jelentések egy fájlban, egy fülön.&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Multiple documents</source>
        <translation>Több dokumentum</translation>
    </message>
    <message>
        <source>Single tabbed document</source>
        <translation>Egy dokumentum, külön füleken</translation>
    </message>
    <message>
        <source>Single merged document</source>
        <translation>Egy összevont dokumentum</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ReportLanguageProvider</name>
    <message>
        <source>Language</source>
        <translation>Nyelv</translation>
    </message>
    <message>
        <source>(Current language)</source>
        <translation>(Aktuális nyelv)</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Angol</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Magyar</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ReportTimeSelector</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Selected period</source>
        <translation>Kiválasztott időszak</translation>
    </message>
    <message>
        <source>Relative period</source>
        <translation>Relatív időszak</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Időszak</translation>
    </message>
    <message>
        <source>Specific period</source>
        <translation>Megadott időszak</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Nap</translation>
    </message>
    <message>
        <source>First day</source>
        <translation>Első nap</translation>
    </message>
    <message>
        <source>Last day</source>
        <translation>Utolsó nap</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Kezdés</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Vége</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ReportUserIdentifierProvider</name>
    <message>
        <source>User identifier</source>
        <translation>Felhasználóazonosító</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>Felhasználói azonosító</translation>
    </message>
    <message>
        <source>Employee number</source>
        <translation>Törzsszám</translation>
    </message>
    <message>
        <source>Tax number</source>
        <translation>Adóazonosító</translation>
    </message>
    <message>
        <source>External ID</source>
        <translation>Külső azonosító</translation>
    </message>
</context>
<context>
    <name>sarvik::client::RevertButton</name>
    <message>
        <source>Revert changes</source>
        <translation>Változtatások visszavonása</translation>
    </message>
</context>
<context>
    <name>sarvik::client::RoundingWidget</name>
    <message>
        <source>Rounding unit</source>
        <translation>Kerekítési egység</translation>
    </message>
    <message>
        <source>rounding</source>
        <translation>kerekítés</translation>
    </message>
    <message>
        <source>Rounding</source>
        <translation>Kerekítés</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SMTPSettingsDialog</name>
    <message>
        <source>SMTP settings</source>
        <translation>SMTP-beállítások</translation>
    </message>
    <message>
        <source>SMTP server</source>
        <translation>SMTP-kiszolgáló</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>Titkosítás</translation>
    </message>
    <message>
        <source>Certificate check</source>
        <translation>Tanúsítványellenőrzés</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Felhasználó neve</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Jelszó</translation>
    </message>
    <message>
        <source>Sender address</source>
        <translation>Feladó címe</translation>
    </message>
    <message>
        <source>Sender name</source>
        <translation>Feladó neve</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Kapcsolat tesztelése</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nincs</translation>
    </message>
    <message>
        <source>SSL</source>
        <translation>SSL</translation>
    </message>
    <message>
        <source>TLS</source>
        <translation>TLS</translation>
    </message>
    <message>
        <source>Strict</source>
        <translation>Szigorú</translation>
    </message>
    <message>
        <source>Allow self-signed certificates</source>
        <translation>Önaláírt tanúsítványok engedélyezése</translation>
    </message>
    <message>
        <source>Ignore all certificate errors</source>
        <translation>Minden tanúsítványhiba figyelmen kívül hagyása</translation>
    </message>
    <message>
        <source>Unchanged</source>
        <translation>Változatlan</translation>
    </message>
    <message>
        <source>Tries the saved settings.</source>
        <translation>A mentett beállításokat próbálja ki.</translation>
    </message>
    <message>
        <source>The SMTP server is not valid.</source>
        <translation>Az SMTP-kiszolgáló érvénytelen.</translation>
    </message>
    <message>
        <source>The sender address is not valid.</source>
        <translation>A feladó címe érvénytelen.</translation>
    </message>
    <message>
        <source>The mail settings cannot be changed here.</source>
        <translation>A levelezési beállítások itt nem módosíthatók.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Ismeretlen hiba</translation>
    </message>
    <message>
        <source>The connection to the mail server works.</source>
        <translation>A kapcsolat a levelezőkiszolgálóval működik.</translation>
    </message>
    <message>
        <source>The connection to the mail server failed: %1</source>
        <translation>A kapcsolódás a levelezőkiszolgálóhoz sikertelen: %1</translation>
    </message>
    <message>
        <source>The SMTP password must be typed again for another server or user name.</source>
        <translation>Másik kiszolgálóhoz vagy felhasználónévhez az SMTP-jelszót újra meg kell adni.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SarvikApplication</name>
    <message>
        <source>No database selected</source>
        <translation>Nincs kiválasztott adatbázis</translation>
    </message>
    <message>
        <source>The application is not installed correctly. Please reinstall.</source>
        <translation>Az alkalmazás nincs megfelelően telepítve. Kérjük, telepítse újra.</translation>
    </message>
    <message>
        <source>Software is installed in user scope. Please restart with administrator privileges for one time to synchronize settings.</source>
        <translation>A szoftver felhasználói hatókörbe van telepítve. A beállítások szinkronizálásához indítsa újra egyszer rendszergazdai jogosultsággal.</translation>
    </message>
    <message>
        <source>Unknown database initialization error</source>
        <translation>Ismeretlen hiba az adatbázis inicializálásakor</translation>
    </message>
    <message>
        <source>Installation error</source>
        <translation>Telepítési hiba</translation>
    </message>
    <message>
        <source>Database connection error</source>
        <translation>Adatbázis-kapcsolódási hiba</translation>
    </message>
    <message>
        <source>Error during connecting to database: </source>
        <translation>Hiba az adatbázishoz való kapcsolódás közben: </translation>
    </message>
</context>
<context>
    <name>sarvik::client::SavePathWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Output settings</source>
        <translation>Kimeneti beállítások</translation>
    </message>
    <message>
        <source>E-mail only. Please provide file path to save.</source>
        <translation>Csak e-mail. Mentéshez adjon meg fájlútvonalat.</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>Változók</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Tallózás</translation>
    </message>
    <message>
        <source>No distingushing factor in the filename. 
The report filename will be the same every time. Consider using variables, for better readability.</source>
        <translation>A fájlnévben nincs megkülönböztető elem. 
A jelentés fájlneve minden alkalommal ugyanaz lesz. Az olvashatóság érdekében használjon változókat.</translation>
    </message>
    <message>
        <source>Path check pending</source>
        <translation>Útvonal-ellenőrzés folyamatban</translation>
    </message>
    <message>
        <source>Path validity:</source>
        <translation>Útvonal érvényessége:</translation>
    </message>
    <message>
        <source>Missing variables</source>
        <translation>Hiányzó változók</translation>
    </message>
    <message>
        <source>Path validity</source>
        <translation>Útvonal érvényessége</translation>
    </message>
    <message>
        <source>These will be replaced in the filename with the actual values.</source>
        <translation>Ezek a fájlnévben a tényleges értékekre cserélődnek.</translation>
    </message>
    <message>
        <source>Select save location</source>
        <translation>Mentési hely kiválasztása</translation>
    </message>
    <message>
        <source>No save path provided.
The automated reports are not going to be saved.</source>
        <translation>Nincs megadva mentési útvonal.
Az automatikus jelentések nem lesznek mentve.</translation>
    </message>
    <message>
        <source>The path could not be checked.</source>
        <translation>Az útvonalat nem sikerült ellenőrizni.</translation>
    </message>
    <message>
        <source>The current path is available for saving.
%1</source>
        <translation>A jelenlegi útvonal elérhető a mentéshez.
%1</translation>
    </message>
    <message>
        <source>The current path is not accessible. 
Please provide an existing path, or a location that the application can access and write.
%1</source>
        <translation>A jelenlegi útvonal nem érhető el. 
Adjon meg egy létező útvonalat, vagy olyan helyet, amelyet az alkalmazás elér és írhat.
%1</translation>
    </message>
    <message>
        <source>Compressed file (.zip)</source>
        <translation>Tömörített fájl (.zip)</translation>
    </message>
    <message>
        <source>Non-empty reports only</source>
        <translation>Csak nem üres jelentések</translation>
    </message>
    <message>
        <source>Overwrite if exists</source>
        <translation>Felülírás, ha létezik</translation>
    </message>
    <message>
        <source>Create cache entry</source>
        <translation>Gyorsítótár-bejegyzés létrehozása</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SaveReportWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Pin to Dashboard</source>
        <translation>Rögzítés az irányítópulton</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Privát</translation>
    </message>
    <message>
        <source>Operator groups</source>
        <translation>Operátorcsoportok</translation>
    </message>
    <message>
        <source>The restriction will only apply to operators with &quot;Restricted&quot; privilege to the worktime report submenu.</source>
        <translation>A korlátozás csak azokra az operátorokra vonatkozik, akiknek „Korlátozott” joguk van a munkaidő-jelentések almenühöz.</translation>
    </message>
    <message>
        <source>Operators with &quot;No access&quot; privilege won&apos;t be able to see the report export.</source>
        <translation>A „Nincs hozzáférés” jogú operátorok nem látják a jelentésexportot.</translation>
    </message>
    <message>
        <source>Operators with &quot;Full&quot; privilege will always be able to see the report export.</source>
        <translation>A „Teljes” jogú operátorok mindig látják a jelentésexportot.</translation>
    </message>
    <message>
        <source>(Private)</source>
        <translation>(Privát)</translation>
    </message>
    <message>
        <source>(All)</source>
        <translation>(Mind)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SavedFilterSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Pin to Dashboard</source>
        <translation>Rögzítés az irányítópulton</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Privát</translation>
    </message>
    <message>
        <source>Operator groups</source>
        <translation>Operátorcsoportok</translation>
    </message>
    <message>
        <source>(Private)</source>
        <translation>(Privát)</translation>
    </message>
    <message>
        <source>(All)</source>
        <translation>(Összes)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ScheduleEditor</name>
    <message>
        <source>Days</source>
        <translation>Napok</translation>
    </message>
    <message>
        <source>Add timeline</source>
        <translation>Idősáv hozzáadása</translation>
    </message>
    <message>
        <source>Clone</source>
        <translation>Klónozás</translation>
    </message>
    <message>
        <source>Time ranges</source>
        <translation>Időtartományok</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 perc</translation>
    </message>
    <message>
        <source>Interval is not valid.</source>
        <translation>Az időszak érvénytelen.</translation>
    </message>
    <message>
        <source>Invalid time value entered!</source>
        <translation>Érvénytelen időértéket adott meg!</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Eltávolítás</translation>
    </message>
    <message>
        <source>Timeline deletion</source>
        <translation>Idősáv törlése</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this timeline?</source>
        <translation>Biztosan törli ezt az idősávot?</translation>
    </message>
    <message>
        <source>Invalid time range</source>
        <translation>Érvénytelen időtartomány</translation>
    </message>
    <message>
        <source>Start time must be less than end time</source>
        <translation>A kezdő időpontnak korábbinak kell lennie a záró időpontnál</translation>
    </message>
    <message>
        <source>Start time must be less than end time.</source>
        <translation>A kezdő időpontnak korábbinak kell lennie a záró időpontnál.</translation>
    </message>
    <message>
        <source>Too many time ranges</source>
        <translation>Túl sok időtartomány</translation>
    </message>
    <message>
        <source>This time range cannot be added, because it splits an other range. Please remove some ranges and try again.</source>
        <translation>Ez az időtartomány nem adható hozzá, mert kettéosztana egy másik tartományt. Távolítson el néhány tartományt, és próbálja újra.</translation>
    </message>
    <message>
        <source>Conflicting timelines</source>
        <translation>Ütköző idősávok</translation>
    </message>
    <message>
        <source>Day selection for timelines must not intersect!</source>
        <translation>Az idősávok napkiválasztásai nem fedhetik egymást!</translation>
    </message>
    <message>
        <source>Empty timelines</source>
        <translation>Üres idősávok</translation>
    </message>
    <message>
        <source>Unassigned timelines</source>
        <translation>Hozzá nem rendelt idősávok</translation>
    </message>
    <message>
        <source>There are non-empty timelines without weekdays assigned, so those timelines will not make any difference. Continue?</source>
        <translation>Vannak olyan nem üres idősávok, amelyekhez nincs hét napja hozzárendelve, így ezeknek nem lesz hatásuk. Folytatja?</translation>
    </message>
    <message>
        <source>Invalid timelines</source>
        <translation>Érvénytelen idősávok</translation>
    </message>
    <message>
        <source>There are invalid timelines.</source>
        <translation>Érvénytelen idősávok vannak.</translation>
    </message>
    <message>
        <source>No timelines defined</source>
        <translation>Nincsenek idősávok megadva</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ScheduleEditorWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Starting point</source>
        <translation>Kezdőpont</translation>
    </message>
    <message>
        <source>Last day of month</source>
        <translation>A hónap utolsó napja</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Gyakoriság</translation>
    </message>
    <message>
        <source>Frequency unit</source>
        <translation>Gyakoriság egysége</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Soha</translation>
    </message>
    <message>
        <source>Next sending %1 %2</source>
        <translation>Következő küldés: %1 %2</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SelectOrCaptureImageDialog</name>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Upload photo</source>
        <translation>Fénykép feltöltése</translation>
    </message>
    <message>
        <source>Take a photo</source>
        <translation>Fénykép készítése</translation>
    </message>
    <message>
        <source>Remove photo</source>
        <translation>Fénykép eltávolítása</translation>
    </message>
    <message>
        <source>Capture image</source>
        <translation>Kép rögzítése</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SettingsFinderWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Find a page</source>
        <translation>Oldal keresése</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SettingsPage</name>
    <message>
        <source>Controller password</source>
        <translation>Vezérlőjelszó</translation>
    </message>
    <message>
        <source>Sync time</source>
        <translation>Idő szinkronizálása</translation>
    </message>
    <message>
        <source>SMTP settings</source>
        <translation>SMTP-beállítások</translation>
    </message>
    <message>
        <source>Benchmark settings</source>
        <translation>Teljesítményteszt beállításai</translation>
    </message>
    <message>
        <source>Benchmark test</source>
        <translation>Teljesítményteszt</translation>
    </message>
    <message>
        <source>Stress test</source>
        <translation>Terheléses teszt</translation>
    </message>
    <message>
        <source>Benchmark page load</source>
        <translation>Oldalbetöltés mérése</translation>
    </message>
    <message>
        <source>Benchmark tab load</source>
        <translation>Fülbetöltés mérése</translation>
    </message>
    <message>
        <source>Benchmark dialog load</source>
        <translation>Ablakbetöltés mérése</translation>
    </message>
    <message>
        <source>Benchmark report exeution</source>
        <translation>Jelentéskészítés mérése</translation>
    </message>
    <message>
        <source>Password synchronization</source>
        <translation>Jelszó szinkronizálása</translation>
    </message>
    <message>
        <source>Time synchronization</source>
        <translation>Idő szinkronizálása</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SinglePageFormatProvider</name>
    <message>
        <source>Is single page</source>
        <translation>Egy oldalon</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SnapshotViewerWidget</name>
    <message>
        <source>Snapshots</source>
        <translation>Pillanatképek</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Pillanatkép</translation>
    </message>
    <message>
        <source>This event has no snapshot to show.</source>
        <translation>Ehhez az eseményhez nincs megjeleníthető pillanatkép.</translation>
    </message>
    <message>
        <source>Snapshot %1</source>
        <translation>%1. pillanatkép</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Betöltés...</translation>
    </message>
    <message>
        <source>The snapshot could not be shown.</source>
        <translation>A pillanatkép nem jeleníthető meg.</translation>
    </message>
    <message>
        <source>The snapshot could not be loaded.</source>
        <translation>A pillanatkép nem tölthető be.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SoftwareUpgradePage</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Software upgrade</source>
        <translation>Szoftverfrissítés</translation>
    </message>
    <message>
        <source>Important</source>
        <translation>Fontos</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Server-client version mismatch. &lt;span style=&quot; font-weight:600;&quot;&gt;It is strongly recommended&lt;/span&gt; to use server and clients with the &lt;span style=&quot; font-weight:600;&quot;&gt;same version number&lt;/span&gt;. The following version information is related to the server.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;A szerver és a kliens verziója eltér. &lt;span style=&quot; font-weight:600;&quot;&gt;Erősen ajánlott&lt;/span&gt;, hogy a szerver és a kliensek &lt;span style=&quot; font-weight:600;&quot;&gt;azonos verziószámúak&lt;/span&gt; legyenek. Az alábbi verzióadatok a szerverre vonatkoznak.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Version information</source>
        <translation>Verzióadatok</translation>
    </message>
    <message>
        <source>You are using the latest available version.</source>
        <translation>A legújabb elérhető verziót használja.</translation>
    </message>
    <message>
        <source>New version available.</source>
        <translation>Új verzió érhető el.</translation>
    </message>
    <message>
        <source>Current installed version:</source>
        <translation>Jelenleg telepített verzió:</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Latest available version:</source>
        <translation>Legújabb elérhető verzió:</translation>
    </message>
    <message>
        <source>Latest release date:</source>
        <translation>Legutóbbi kiadás dátuma:</translation>
    </message>
    <message>
        <source>Upgrade information</source>
        <translation>Frissítési információk</translation>
    </message>
    <message>
        <source>You can upgrade to the latest version using the Maintenance tool found in the root of the installation directory.</source>
        <translation>A legújabb verzióra a telepítési könyvtár gyökerében található karbantartó eszközzel frissíthet.</translation>
    </message>
    <message>
        <source>You can upgrade your client to the latest version using the Maintenance tool found in the root of the installation directory. To upgrade your server pull the latest image version from the Sarvik Docker registry.</source>
        <translation>A klienst a telepítési könyvtár gyökerében található karbantartó eszközzel frissítheti a legújabb verzióra. A szerver frissítéséhez töltse le a legújabb lemezképet a Sarvik Docker-tárolóból.</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;The upgrade contains new controller firmwares. Usually &lt;span style=&quot; font-weight:600;&quot;&gt;only the installer&lt;/span&gt; can upgrade the devices&apos; firmware. If upgrading to the new version, &lt;span style=&quot; font-weight:600;&quot;&gt;data synchronization &lt;/span&gt;with controllers &lt;span style=&quot; font-weight:600;&quot;&gt;will be disabled&lt;/span&gt; until the firmware is also upgraded.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;A frissítés új vezérlő-firmware-eket tartalmaz. Az eszközök firmware-ét általában &lt;span style=&quot; font-weight:600;&quot;&gt;csak a telepítő&lt;/span&gt; frissítheti. Az új verzióra való frissítés után a vezérlőkkel való &lt;span style=&quot; font-weight:600;&quot;&gt;adatszinkronizálás &lt;/span&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;letiltva marad&lt;/span&gt;, amíg a firmware-t is nem frissítik.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;The upgrade contains new terminal firmwares. Usually &lt;span style=&quot; font-weight:600;&quot;&gt;only the installer&lt;/span&gt; can upgrade the devices&apos; firmware. If upgrading to the new version, &lt;span style=&quot; font-weight:600;&quot;&gt;data synchronization &lt;/span&gt;with terminals &lt;span style=&quot; font-weight:600;&quot;&gt;will be disabled&lt;/span&gt; until the firmware is also upgraded.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;A frissítés új terminál-firmware-eket tartalmaz. Az eszközök firmware-ét általában &lt;span style=&quot; font-weight:600;&quot;&gt;csak a telepítő&lt;/span&gt; frissítheti. Az új verzióra való frissítés után a terminálokkal való &lt;span style=&quot; font-weight:600;&quot;&gt;adatszinkronizálás &lt;/span&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;letiltva marad&lt;/span&gt;, amíg a firmware-t is nem frissítik.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;This upgrade affects the &lt;span style=&quot; font-weight:600;&quot;&gt;worktime management&lt;/span&gt;. It is strongly recommended to apply this patch in &lt;span style=&quot; font-weight:600;&quot;&gt;a less busy period&lt;/span&gt;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Ez a frissítés a &lt;span style=&quot; font-weight:600;&quot;&gt;munkaidő-nyilvántartást&lt;/span&gt; is érinti. Erősen ajánlott &lt;span style=&quot; font-weight:600;&quot;&gt;kevésbé forgalmas időszakban&lt;/span&gt; telepíteni.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Versions</source>
        <translation>Verziók</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>Kiadási megjegyzések</translation>
    </message>
    <message>
        <source>This update contains a new controller firmware.</source>
        <translation>Ez a frissítés új vezérlő-firmware-t tartalmaz.</translation>
    </message>
    <message>
        <source>This update contains a new terminal firmware.</source>
        <translation>Ez a frissítés új terminál-firmware-t tartalmaz.</translation>
    </message>
    <message>
        <source>This update affects the worktime management.</source>
        <translation>Ez a frissítés a munkaidő-nyilvántartást is érinti.</translation>
    </message>
    <message>
        <source>No information available</source>
        <translation>Nincs elérhető információ</translation>
    </message>
    <message>
        <source>%1 (server), %2 (client)</source>
        <translation>%1 (szerver), %2 (kliens)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SpecialCardsDialog</name>
    <message>
        <source>Special cards</source>
        <translation>Speciális kártyák</translation>
    </message>
    <message>
        <source>New card</source>
        <translation>Új kártya</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Típus</translation>
    </message>
    <message>
        <source>Disaster plan</source>
        <translation>Katasztrófaterv</translation>
    </message>
    <message>
        <source>Upload immediately</source>
        <translation>Azonnali feltöltés</translation>
    </message>
    <message>
        <source>Card number</source>
        <translation>Kártyaszám</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Funkció</translation>
    </message>
    <message>
        <source>Card state</source>
        <translation>Kártyaállapot</translation>
    </message>
    <message>
        <source>No state</source>
        <translation>Nincs állapot</translation>
    </message>
    <message>
        <source>Operations</source>
        <translation>Műveletek</translation>
    </message>
    <message>
        <source>Attention!&lt;ul&gt;&lt;li&gt;The emergency card can always open every door. It must be used with caution and stored in a protected place. &lt;br/&gt;The emergency card is not assigned to a specific person.&lt;/li&gt;&lt;li&gt;The disaster card changes the operation modes of the doors according to the selected disaster plan. &lt;br/&gt;The doors remain in their operating modes until a higher priority disaster plan overrides them, or the disaster plan is cancelled in the software. &lt;br/&gt;The disaster card is not assigned to a specific person.&lt;/li&gt;&lt;ul/&gt;</source>
        <translation>Figyelem!&lt;ul&gt;&lt;li&gt;A vészhelyzeti kártya mindig minden ajtót kinyit. Körültekintően kell használni, és védett helyen kell tárolni. &lt;br/&gt;A vészhelyzeti kártya nincs konkrét személyhez rendelve.&lt;/li&gt;&lt;li&gt;A katasztrófakártya a kiválasztott katasztrófatervnek megfelelően módosítja az ajtók üzemmódját. &lt;br/&gt;Az ajtók addig maradnak ezekben az üzemmódokban, amíg egy magasabb prioritású katasztrófaterv felül nem írja őket, vagy a katasztrófatervet vissza nem vonják a szoftverben. &lt;br/&gt;A katasztrófakártya nincs konkrét személyhez rendelve.&lt;/li&gt;&lt;ul/&gt;</translation>
    </message>
    <message>
        <source>Read-only: you may view the special cards but not change them.</source>
        <translation>Csak olvasható: a speciális kártyákat megtekintheti, de nem módosíthatja.</translation>
    </message>
    <message>
        <source>Take out of service</source>
        <translation>Üzemen kívül helyezés</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Figyelmeztetés</translation>
    </message>
    <message>
        <source>Card will be deleted. Are you sure you want to continue?</source>
        <translation>A kártya törlésre kerül. Biztosan folytatja?</translation>
    </message>
</context>
<context>
    <name>sarvik::client::StressTestDialog</name>
    <message>
        <source>Guest stress test</source>
        <translation>Vendég terheléses teszt</translation>
    </message>
    <message>
        <source>Run test</source>
        <translation>Teszt futtatása</translation>
    </message>
    <message>
        <source>Guests to create:</source>
        <translation>Létrehozandó vendégek:</translation>
    </message>
    <message>
        <source>Create cards</source>
        <translation>Kártyák létrehozása</translation>
    </message>
    <message>
        <source>Upload configuration</source>
        <translation>Feltöltési beállítás</translation>
    </message>
    <message>
        <source>Delete guests after creating</source>
        <translation>Vendégek törlése létrehozás után</translation>
    </message>
    <message>
        <source>Event stress test</source>
        <translation>Esemény terheléses teszt</translation>
    </message>
    <message>
        <source>ACU</source>
        <translation>Vezérlő</translation>
    </message>
    <message>
        <source>Event test mode</source>
        <translation>Eseményteszt módja</translation>
    </message>
    <message>
        <source>Event count</source>
        <translation>Események száma</translation>
    </message>
    <message>
        <source>Event push mode</source>
        <translation>Eseményküldés módja</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Bezárás</translation>
    </message>
    <message>
        <source>Guest stress test finished</source>
        <translation>A vendég terheléses teszt befejeződött</translation>
    </message>
    <message>
        <source>Guest stress test failed</source>
        <translation>A vendég terheléses teszt sikertelen</translation>
    </message>
    <message>
        <source>Guest stress test in progress</source>
        <translation>Vendég terheléses teszt folyamatban</translation>
    </message>
    <message>
        <source>Event stress test finished</source>
        <translation>Az esemény terheléses teszt befejeződött</translation>
    </message>
    <message>
        <source>Event stress test failed</source>
        <translation>Az esemény terheléses teszt sikertelen</translation>
    </message>
    <message>
        <source>Event stress test in progress</source>
        <translation>Esemény terheléses teszt folyamatban</translation>
    </message>
    <message>
        <source>Don&apos;t upload</source>
        <translation>Nincs feltöltés</translation>
    </message>
    <message>
        <source>Upload when finished</source>
        <translation>Feltöltés a végén</translation>
    </message>
    <message>
        <source>Upload by steps</source>
        <translation>Feltöltés lépésenként</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Ki</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>Folyamatos</translation>
    </message>
    <message>
        <source>One shot</source>
        <translation>Egyszeri</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normál</translation>
    </message>
    <message>
        <source>Burst</source>
        <translation>Sorozat</translation>
    </message>
    <message>
        <source>Reverse burst</source>
        <translation>Fordított sorozat</translation>
    </message>
    <message>
        <source>Test is already in progress</source>
        <translation>A teszt már folyamatban van</translation>
    </message>
    <message>
        <source>This test is already in progress, cannot be executed again.</source>
        <translation>Ez a teszt már folyamatban van, nem indítható újra.</translation>
    </message>
    <message>
        <source>Executing test</source>
        <translation>Teszt végrehajtása</translation>
    </message>
    <message>
        <source>This test results in permanent changes in the database. Do you wish to continue?</source>
        <translation>Ez a teszt végleges változásokat okoz az adatbázisban. Folytatja?</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SummaryTableProxyModel</name>
    <message>
        <source>SUM</source>
        <translation>ÖSSZESEN</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SystemDefaultsTab</name>
    <message>
        <source>Interface settings</source>
        <translation>Felület beállításai</translation>
    </message>
    <message>
        <source>Default card format</source>
        <translation>Alapértelmezett kártyaformátum</translation>
    </message>
    <message>
        <source>Enforce card format</source>
        <translation>Kártyaformátum kötelező</translation>
    </message>
    <message>
        <source>Name display format</source>
        <translation>Névmegjelenítési formátum</translation>
    </message>
    <message>
        <source>Communication settings</source>
        <translation>Kommunikációs beállítások</translation>
    </message>
    <message>
        <source>Controller/Terminal IP pool from</source>
        <translation>Vezérlő/terminál IP-tartomány kezdete</translation>
    </message>
    <message>
        <source>IP pool from</source>
        <translation>IP-tartomány kezdete</translation>
    </message>
    <message>
        <source>Controller/Terminal IP pool to</source>
        <translation>Vezérlő/terminál IP-tartomány vége</translation>
    </message>
    <message>
        <source>IP pool to</source>
        <translation>IP-tartomány vége</translation>
    </message>
    <message>
        <source>Controller/Terminal Netmask</source>
        <translation>Vezérlő/terminál hálózati maszk</translation>
    </message>
    <message>
        <source>Netmask</source>
        <translation>Hálózati maszk</translation>
    </message>
    <message>
        <source>Controller/Terminal gateway</source>
        <translation>Vezérlő/terminál átjáró</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Átjáró</translation>
    </message>
    <message>
        <source>Controller UDP port</source>
        <translation>Vezérlő UDP-port</translation>
    </message>
    <message>
        <source>Server UDP port (controller)</source>
        <translation>Kiszolgáló UDP-portja (vezérlő)</translation>
    </message>
    <message>
        <source>Terminal UDP port</source>
        <translation>Terminál UDP-port</translation>
    </message>
    <message>
        <source>Server UDP port (terminal)</source>
        <translation>Kiszolgáló UDP-portja (terminál)</translation>
    </message>
    <message>
        <source>Server TCP port</source>
        <translation>Kiszolgáló TCP-portja</translation>
    </message>
    <message>
        <source>Listening sockets</source>
        <translation>Figyelő csatlakozók</translation>
    </message>
    <message>
        <source>Sarvik server settings</source>
        <translation>Sarvik kiszolgáló beállításai</translation>
    </message>
    <message>
        <source>Enable password cracking protection</source>
        <translation>Jelszótörés elleni védelem bekapcsolása</translation>
    </message>
    <message>
        <source>System defaults</source>
        <translation>Rendszer alapértékei</translation>
    </message>
    <message>
        <source>Controller IP pool from</source>
        <translation>Vezérlő IP-tartomány kezdete</translation>
    </message>
    <message>
        <source>Controller IP pool to</source>
        <translation>Vezérlő IP-tartomány vége</translation>
    </message>
    <message>
        <source>Controller Netmask</source>
        <translation>Vezérlő hálózati maszk</translation>
    </message>
    <message>
        <source>Controller gateway</source>
        <translation>Vezérlő átjáró</translation>
    </message>
    <message>
        <source>This display format will be used throughout the software.</source>
        <translation>Ezt a megjelenítési formátumot használja az egész program.</translation>
    </message>
    <message>
        <source>Controller IP addresses will be automatically assigned from this pool.</source>
        <translation>A vezérlők IP-címei automatikusan ebből a tartományból kerülnek kiosztásra.</translation>
    </message>
    <message>
        <source>Open this port on the firewall to communicate remotely.</source>
        <translation>Távoli kommunikációhoz nyissa meg ezt a portot a tűzfalon.</translation>
    </message>
    <message>
        <source>Enable to protect your system against bruteforce type attack.</source>
        <translation>Kapcsolja be a rendszer kódtöréses támadás elleni védelméhez.</translation>
    </message>
    <message>
        <source>Administrators and Users with too many login attempts in a short period of time will receive 1 hour long ban.</source>
        <translation>A rövid időn belül túl sokszor bejelentkezni próbáló adminisztrátorok és felhasználók 1 órás tiltást kapnak.</translation>
    </message>
    <message>
        <source>Disabling will lift the ban from the affected users.</source>
        <translation>Kikapcsoláskor az érintett felhasználók tiltása megszűnik.</translation>
    </message>
    <message>
        <source>There are errors with the device communication sockets. Communication with controllers or terminals may fail.</source>
        <translation>Hibásak az eszközkommunikációs csatlakozók. A kommunikáció a vezérlőkkel vagy terminálokkal meghiúsulhat.</translation>
    </message>
    <message>
        <source>Netmask must be a valid Netmask</source>
        <translation>A hálózati maszknak érvényes maszknak kell lennie</translation>
    </message>
    <message>
        <source>IP pool from must be a valid IPv4 address</source>
        <translation>Az IP-tartomány kezdetének érvényes IPv4-címnek kell lennie</translation>
    </message>
    <message>
        <source>IP pool to must be a valid IPv4 address</source>
        <translation>Az IP-tartomány végének érvényes IPv4-címnek kell lennie</translation>
    </message>
    <message>
        <source>Gateway must be a valid IPv4 address</source>
        <translation>Az átjárónak érvényes IPv4-címnek kell lennie</translation>
    </message>
    <message>
        <source>Invalid Controller UDP port number</source>
        <translation>Érvénytelen vezérlő UDP-portszám</translation>
    </message>
    <message>
        <source>Invalid Server TCP port number</source>
        <translation>Érvénytelen kiszolgáló TCP-portszám</translation>
    </message>
    <message>
        <source>Invalid Server UDP port number for controllers</source>
        <translation>Érvénytelen kiszolgáló UDP-portszám a vezérlőkhöz</translation>
    </message>
    <message>
        <source>Invalid Terminal UDP port number</source>
        <translation>Érvénytelen terminál UDP-portszám</translation>
    </message>
    <message>
        <source>Invalid Server UDP port number for terminals</source>
        <translation>Érvénytelen kiszolgáló UDP-portszám a terminálokhoz</translation>
    </message>
    <message>
        <source>IP pool contains no valid IP addresses</source>
        <translation>Az IP-tartomány nem tartalmaz érvényes IP-címet</translation>
    </message>
    <message>
        <source>IP address pool and subnet mask mismatch</source>
        <translation>Az IP-címtartomány és az alhálózati maszk nem egyezik</translation>
    </message>
    <message>
        <source>IP address and gateway mask mismatch</source>
        <translation>Az IP-cím és az átjáró nem illeszkedik a maszkhoz</translation>
    </message>
    <message>
        <source>Server UDP ports cannot be the same for controller and terminal</source>
        <translation>A kiszolgáló UDP-portja nem lehet azonos a vezérlőkhöz és a terminálokhoz</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Vezérlő</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminál</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TabPageBase</name>
    <message>
        <source>Several tabs have validation errors.</source>
        <translation>Több fülön érvényesítési hibák vannak.</translation>
    </message>
    <message>
        <source>Close tab</source>
        <translation>Fül bezárása</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Nem mentett változtatások</translation>
    </message>
    <message>
        <source>There are unsaved changes on tab &apos;%1&apos;. Would you like to save them before continuing?</source>
        <translation>A(z) „%1” fülön nem mentett változtatások vannak. Menti őket a folytatás előtt?</translation>
    </message>
    <message>
        <source>Tabs</source>
        <translation>Lapok</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TablePager</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>&lt; Previous page</source>
        <translation>&lt; Előző oldal</translation>
    </message>
    <message>
        <source>num</source>
        <translation>szám</translation>
    </message>
    <message>
        <source>items</source>
        <translation>tétel</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source> / page, displaying </source>
        <translation> / oldal, megjelenítve: </translation>
    </message>
    <message>
        <source>from-to</source>
        <translation>ettől-eddig</translation>
    </message>
    <message>
        <source> on page </source>
        <translation> tétel, oldal: </translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Aktuális</translation>
    </message>
    <message>
        <source>n</source>
        <translation>n</translation>
    </message>
    <message>
        <source>Next page &gt;</source>
        <translation>Következő oldal &gt;</translation>
    </message>
    <message numerus="yes">
        <source>%n item(s)</source>
        <translation>
            <numerusform>%n elem</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::TaskProgressHolder</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Background tasks</source>
        <translation>Háttérfeladatok</translation>
    </message>
    <message>
        <source>Tasks in progress</source>
        <translation>Folyamatban lévő feladatok</translation>
    </message>
    <message>
        <source>These are background tasks.&lt;br/&gt;Background tasks, like exports, take time to finish. &lt;br/&gt;You can follow their progress here, and even cancel them, at will.</source>
        <translation>Ezek a háttérfeladatok.&lt;br/&gt;A háttérfeladatok, például az exportálások, időbe telnek. &lt;br/&gt;Itt követheti az előrehaladásukat, és tetszés szerint meg is szakíthatja őket.</translation>
    </message>
    <message>
        <source>Dismiss all ended tasks</source>
        <translation>Minden befejezett feladat elvetése</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TaskProgressNotification</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Feladatok</translation>
    </message>
    <message>
        <source>One running task</source>
        <translation>Egy futó feladat</translation>
    </message>
    <message>
        <source>%1/%2 running tasks</source>
        <translation>%1/%2 futó feladat</translation>
    </message>
    <message>
        <source>One finished task</source>
        <translation>Egy befejezett feladat</translation>
    </message>
    <message>
        <source>%1 finished tasks</source>
        <translation>%1 befejezett feladat</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TaskProgressWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Taskname</source>
        <translation>Feladat neve</translation>
    </message>
    <message>
        <source>in progress</source>
        <translation>folyamatban</translation>
    </message>
    <message>
        <source>information</source>
        <translation>információ</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Fut</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Befejeződött</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Megszakítva</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Sikertelen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Megszakítás</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Elvetés</translation>
    </message>
    <message>
        <source>Cancel task</source>
        <translation>Feladat megszakítása</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the task?</source>
        <translation>Biztosan meg akarja szakítani a feladatot?</translation>
    </message>
    <message>
        <source>Task ended</source>
        <translation>A feladat véget ért</translation>
    </message>
    <message>
        <source>The task has been ended in the meantime, therefore it cannot be canceled.</source>
        <translation>A feladat időközben véget ért, ezért nem szakítható meg.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TempDatabasePage</name>
    <message>
        <source>Database connection</source>
        <translation>Adatbázis-kapcsolat</translation>
    </message>
    <message>
        <source>Database type:</source>
        <translation>Adatbázis típusa:</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Connection name:</source>
        <translation>Kapcsolat neve:</translation>
    </message>
    <message>
        <source>Database:</source>
        <translation>Adatbázis:</translation>
    </message>
    <message>
        <source>Regular backup is vital to prevent accidentally loss of data.</source>
        <translation>A rendszeres biztonsági mentés elengedhetetlen a véletlen adatvesztés elkerüléséhez.</translation>
    </message>
    <message>
        <source>To backup your database</source>
        <translation>Az adatbázis mentése</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;ol style=&quot;margin-top: 0px; margin-bottom: 0px; margin-left: 0px; margin-right: 0px; -qt-list-indent: 1;&quot;&gt;&lt;li style=&quot; margin-top:12px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Close the application.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Locate the database file.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Copy the file (with &apos;.db3&apos; extension) to your backup directory.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Restart the application.&lt;/li&gt;&lt;/ol&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;ol style=&quot;margin-top: 0px; margin-bottom: 0px; margin-left: 0px; margin-right: 0px; -qt-list-indent: 1;&quot;&gt;&lt;li style=&quot; margin-top:12px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Zárja be a programot.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Keresse meg az adatbázisfájlt.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Másolja a (&apos;.db3&apos; kiterjesztésű) fájlt a mentési mappába.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Indítsa újra a programot.&lt;/li&gt;&lt;/ol&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;ol style=&quot;margin-top: 0px; margin-bottom: 0px; margin-left: 0px; margin-right: 0px; -qt-list-indent: 1;&quot;&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Use pg_dump application to create a backup from your database.&lt;/li&gt;&lt;/ol&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;ol style=&quot;margin-top: 0px; margin-bottom: 0px; margin-left: 0px; margin-right: 0px; -qt-list-indent: 1;&quot;&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Az adatbázis mentéséhez használja a pg_dump programot.&lt;/li&gt;&lt;/ol&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>To restore your database</source>
        <translation>Az adatbázis visszaállítása</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;ol style=&quot;margin-top: 0px; margin-bottom: 0px; margin-left: 0px; margin-right: 0px; -qt-list-indent: 1;&quot;&gt;&lt;li style=&quot; margin-top:12px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Copy the backup file to the directory, where you store your databases.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Log out of the application.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Click &apos;Change database&apos; and browse the file.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Log in (with credentials, that were valid when the backup was created).&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Reset and upload all your controllers to synchronize settings.&lt;/li&gt;&lt;/ol&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;ol style=&quot;margin-top: 0px; margin-bottom: 0px; margin-left: 0px; margin-right: 0px; -qt-list-indent: 1;&quot;&gt;&lt;li style=&quot; margin-top:12px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Másolja a mentésfájlt abba a mappába, ahol az adatbázisait tárolja.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Jelentkezzen ki a programból.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Kattintson az &apos;Adatbázis módosítása&apos; gombra, és tallózza ki a fájlt.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Jelentkezzen be (a mentés idején érvényes adatokkal).&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;A beállítások szinkronizálásához állítsa alaphelyzetbe és töltse fel az összes vezérlőt.&lt;/li&gt;&lt;/ol&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;ol style=&quot;margin-top: 0px; margin-bottom: 0px; margin-left: 0px; margin-right: 0px; -qt-list-indent: 1;&quot;&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Log out of the application.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Use pg_restore application to restore your database from backup.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Log in (with credentials, that were valid when the backup was created).&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Reset and upload all your controllers to synchronize settings.&lt;/li&gt;&lt;/ol&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;ol style=&quot;margin-top: 0px; margin-bottom: 0px; margin-left: 0px; margin-right: 0px; -qt-list-indent: 1;&quot;&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Jelentkezzen ki a programból.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Az adatbázis visszaállításához használja a pg_restore programot.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Jelentkezzen be (a mentés idején érvényes adatokkal).&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;A beállítások szinkronizálásához állítsa alaphelyzetbe és töltse fel az összes vezérlőt.&lt;/li&gt;&lt;/ol&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Back up now...</source>
        <translation>Mentés most...</translation>
    </message>
    <message>
        <source>Restore into a new database...</source>
        <translation>Visszaállítás új adatbázisba...</translation>
    </message>
    <message>
        <source>New database name:</source>
        <translation>Új adatbázis neve:</translation>
    </message>
    <message>
        <source>For more details read the user manual in the Help menu.</source>
        <translation>További részletek a Súgó menü felhasználói kézikönyvében.</translation>
    </message>
    <message>
        <source>Checking the backup tools...</source>
        <translation>A mentőeszközök ellenőrzése...</translation>
    </message>
    <message>
        <source>The backup tools could not be checked.</source>
        <translation>A mentőeszközök nem ellenőrizhetők.</translation>
    </message>
    <message>
        <source>SQLite</source>
        <translation>SQLite</translation>
    </message>
    <message>
        <source>PostgreSQL</source>
        <translation>PostgreSQL</translation>
    </message>
    <message>
        <source>%2 (on server: %1)</source>
        <translation>%2 (kiszolgáló: %1)</translation>
    </message>
    <message>
        <source>Backup and restore need full access to the database page.</source>
        <translation>A mentéshez és visszaállításhoz teljes hozzáférés kell az adatbázis oldalhoz.</translation>
    </message>
    <message>
        <source>Only SQLite and PostgreSQL databases can be backed up here.</source>
        <translation>Itt csak SQLite és PostgreSQL adatbázis menthető.</translation>
    </message>
    <message>
        <source>PostgreSQL backup (*.backup)</source>
        <translation>PostgreSQL-mentés (*.backup)</translation>
    </message>
    <message>
        <source>SQLite database (*.db3 *.sqlite)</source>
        <translation>SQLite-adatbázis (*.db3 *.sqlite)</translation>
    </message>
    <message>
        <source>Back up database</source>
        <translation>Adatbázis mentése</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Mentés</translation>
    </message>
    <message>
        <source>The database was backed up to %1.</source>
        <translation>Az adatbázis mentése elkészült: %1.</translation>
    </message>
    <message>
        <source>The database could not be backed up.</source>
        <translation>Az adatbázis nem menthető.</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Visszaállítás</translation>
    </message>
    <message>
        <source>Enter the name of the new database first.</source>
        <translation>Előbb adja meg az új adatbázis nevét.</translation>
    </message>
    <message>
        <source>Restore database</source>
        <translation>Adatbázis visszaállítása</translation>
    </message>
    <message>
        <source>Restore %1 into the new database %2? The database in use stays unchanged.</source>
        <translation>Visszaállítja a(z) %1 mentést a(z) %2 új adatbázisba? A használt adatbázis nem változik.</translation>
    </message>
    <message>
        <source>Restore %1 into a new database file? The database in use stays unchanged.</source>
        <translation>Visszaállítja a(z) %1 mentést egy új adatbázisfájlba? A használt adatbázis nem változik.</translation>
    </message>
    <message>
        <source>The backup was restored into the new connection &quot;%1&quot; (%2). Log out and choose it to log in.</source>
        <translation>A mentés visszaállítva a(z) „%1” új kapcsolatba (%2). Jelentkezzen ki, és válassza ki a bejelentkezéshez.</translation>
    </message>
    <message>
        <source>The backup could not be restored.</source>
        <translation>A mentés nem állítható vissza.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TempHelpPage</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Sarvik manual</source>
        <translation>Sarvik kézikönyv</translation>
    </message>
    <message>
        <source>Click the button below to open Sarvik manual in your default PDF viewer.</source>
        <translation>Kattintson az alábbi gombra a Sarvik kézikönyv megnyitásához az alapértelmezett PDF-megjelenítőben.</translation>
    </message>
    <message>
        <source>Open Sarvik manual</source>
        <translation>Sarvik kézikönyv megnyitása</translation>
    </message>
    <message>
        <source>Plugin manuals</source>
        <translation>Bővítmények kézikönyvei</translation>
    </message>
    <message>
        <source>&lt;p&gt;If the manual does not open, make sure that a PDF viewer is installed and set as the default application for PDF documents.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Ha a kézikönyv nem nyílik meg, ellenőrizze, hogy telepítve van-e PDF-megjelenítő, és az-e a PDF-dokumentumok alapértelmezett alkalmazása.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>%1 manual</source>
        <translation>%1 kézikönyv</translation>
    </message>
    <message>
        <source>Open %1 manual</source>
        <translation>A(z) %1 kézikönyv megnyitása</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Kézikönyv</translation>
    </message>
    <message>
        <source>The manual could not be opened. Make sure that a PDF viewer is installed.</source>
        <translation>A kézikönyvet nem sikerült megnyitni. Ellenőrizze, hogy telepítve van-e PDF-megjelenítő.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TimeFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Ettől:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Kezdet</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Eddig:</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Vége</translation>
    </message>
    <message>
        <source>Relative:</source>
        <translation>Relatív:</translation>
    </message>
    <message>
        <source>Relative interval</source>
        <translation>Relatív időszak</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TimeProfileEditorDelegate</name>
    <message>
        <source>Time profile</source>
        <translation>Időprofil</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TimeProfilePage</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profilok</translation>
    </message>
    <message>
        <source>Details -</source>
        <translation>Részletek -</translation>
    </message>
    <message>
        <source>Select exactly one time profile to view the details</source>
        <translation>A részletek megtekintéséhez jelöljön ki pontosan egy időprofilt</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Új</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Szerkesztés</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Törlés</translation>
    </message>
    <message>
        <source>Clone</source>
        <translation>Klónozás</translation>
    </message>
    <message>
        <source>Not exactly one time profile selected</source>
        <translation>Nem pontosan egy időprofil van kijelölve</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Megtekintés</translation>
    </message>
    <message>
        <source>The selected time profile is built in</source>
        <translation>A kijelölt időprofil beépített</translation>
    </message>
    <message>
        <source>No time profile selected</source>
        <translation>Nincs kijelölt időprofil</translation>
    </message>
    <message>
        <source>Every selected time profile is built in</source>
        <translation>Minden kijelölt időprofil beépített</translation>
    </message>
    <message>
        <source>Selected time profile is built in</source>
        <translation>A kijelölt időprofil beépített</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Részletek</translation>
    </message>
    <message>
        <source>Add new time profile</source>
        <translation>Új időprofil hozzáadása</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Figyelmeztetés</translation>
    </message>
    <message>
        <source>Built-in profiles cannot be edited. Please refer to their preview for details.</source>
        <translation>A beépített profilok nem szerkeszthetők. A részleteket az előnézetükben találja.</translation>
    </message>
    <message>
        <source>Built-in profiles cannot be inspected. Please refer to their preview for details.</source>
        <translation>A beépített profilok nem vizsgálhatók meg. A részleteket az előnézetükben találja.</translation>
    </message>
    <message>
        <source>Edit time profile</source>
        <translation>Időprofil szerkesztése</translation>
    </message>
    <message>
        <source>Clone time profile</source>
        <translation>Időprofil klónozása</translation>
    </message>
    <message>
        <source>Delete time profiles</source>
        <translation>Időprofilok törlése</translation>
    </message>
    <message>
        <source>The selected time profiles will be deleted. Continue?
(%1)</source>
        <translation>A kijelölt időprofilok törlésre kerülnek. Folytatja?
(%1)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TimeProfileRulesOverview</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Rules overview</source>
        <translation>Szabályok áttekintése</translation>
    </message>
    <message>
        <source>Access always granted</source>
        <translation>Hozzáférés mindig engedélyezve</translation>
    </message>
    <message>
        <source>Granted if assigned to work / allow</source>
        <translation>Engedélyezve, ha munkára be van osztva / engedélyezés</translation>
    </message>
    <message>
        <source>Granted if assigned to work / deny</source>
        <translation>Engedélyezve, ha munkára be van osztva / tiltás</translation>
    </message>
    <message>
        <source>Granted if not assigned to work / allow</source>
        <translation>Engedélyezve, ha nincs munkára beosztva / engedélyezés</translation>
    </message>
    <message>
        <source>Granted if not assigned to work / deny</source>
        <translation>Engedélyezve, ha nincs munkára beosztva / tiltás</translation>
    </message>
    <message>
        <source>Access denied</source>
        <translation>Hozzáférés megtagadva</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TimeRangeWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Kezdő időpont</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>Záró időpont</translation>
    </message>
    <message>
        <source>Door mode</source>
        <translation>Ajtómód</translation>
    </message>
    <message>
        <source>Add time range</source>
        <translation>Időtartomány hozzáadása</translation>
    </message>
    <message>
        <source>Remove time range</source>
        <translation>Időtartomány eltávolítása</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TimeSyncDialog</name>
    <message>
        <source>Discovery</source>
        <translation>Felderítés</translation>
    </message>
    <message>
        <source>Controllers and terminals</source>
        <translation>Vezérlők és terminálok</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Típus</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Sorozatszám</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Állapot</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Tétlen</translation>
    </message>
    <message>
        <source>Sending time...</source>
        <translation>Idő küldése...</translation>
    </message>
    <message>
        <source>Time set</source>
        <translation>Idő beállítva</translation>
    </message>
    <message>
        <source>Failed: Timeout</source>
        <translation>Sikertelen: időtúllépés</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Hiba</translation>
    </message>
    <message>
        <source>Unable to set the devices&apos; time.</source>
        <translation>Az eszközök ideje nem állítható be.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TimeWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>Szöveg</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ToolBarOverflow</name>
    <message>
        <source>More tools</source>
        <translation>További eszközök</translation>
    </message>
    <message>
        <source>The tools that do not fit in the bar</source>
        <translation>Az eszköztáron el nem férő eszközök</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TutorialDashboardWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Previous step</source>
        <translation>Előző lépés</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Current step</source>
        <translation>Aktuális lépés</translation>
    </message>
    <message>
        <source>Next step</source>
        <translation>Következő lépés</translation>
    </message>
    <message>
        <source>Tick</source>
        <translation>Pipa</translation>
    </message>
    <message>
        <source>Basic configuration finished</source>
        <translation>Az alapbeállítás befejeződött</translation>
    </message>
    <message>
        <source>First steps</source>
        <translation>Első lépések</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TutorialStepWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>System settings</source>
        <translation>Rendszerbeállítások</translation>
    </message>
    <message>
        <source>Controller
configuration</source>
        <translation>Vezérlők
beállítása</translation>
    </message>
    <message>
        <source>Doors and maps</source>
        <translation>Ajtók és térképek</translation>
    </message>
    <message>
        <source>Access groups</source>
        <translation>Hozzáférési csoportok</translation>
    </message>
    <message>
        <source>Users and
 departments</source>
        <translation>Felhasználók és
 részlegek</translation>
    </message>
    <message>
        <source>Access zones</source>
        <translation>Hozzáférési zónák</translation>
    </message>
    <message>
        <source>Time profiles</source>
        <translation>Időprofilok</translation>
    </message>
    <message>
        <source>Access privileges</source>
        <translation>Hozzáférési jogosultságok</translation>
    </message>
    <message>
        <source>Check access map</source>
        <translation>Hozzáférési térkép ellenőrzése</translation>
    </message>
    <message>
        <source>Your operator group may not open this page.</source>
        <translation>Az operátorcsoportja nem nyithatja meg ezt az oldalt.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UIComponentBase</name>
    <message>
        <source>Please wait...</source>
        <translation>Kérem, várjon...</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UploadDashboardWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Affected controllers</source>
        <translation>Érintett vezérlők</translation>
    </message>
    <message>
        <source>Scheduled upload</source>
        <translation>Időzített feltöltés</translation>
    </message>
    <message>
        <source>Pending uploads</source>
        <translation>Függő feltöltések</translation>
    </message>
    <message>
        <source>No upload scheduled</source>
        <translation>Nincs időzített feltöltés</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UploadDashboardWidgetModel</name>
    <message>
        <source>Controller: %1</source>
        <translation>Vezérlő: %1</translation>
    </message>
    <message>
        <source>Access group: %1</source>
        <translation>Hozzáférési csoport: %1</translation>
    </message>
    <message>
        <source>Card: %1</source>
        <translation>Kártya: %1</translation>
    </message>
    <message>
        <source>Door profile: %1</source>
        <translation>Ajtóprofil: %1</translation>
    </message>
    <message>
        <source>Time profile: %1</source>
        <translation>Időprofil: %1</translation>
    </message>
    <message>
        <source>User: %1</source>
        <translation>Felhasználó: %1</translation>
    </message>
    <message>
        <source>Masterlock configuration</source>
        <translation>Mesterzár-konfiguráció</translation>
    </message>
    <message>
        <source>Parking configuration</source>
        <translation>Parkolókonfiguráció</translation>
    </message>
    <message>
        <source>Anti-passback configuration</source>
        <translation>Visszajárás-tiltás konfigurációja</translation>
    </message>
    <message>
        <source>Headcount limit configuration</source>
        <translation>Létszámkorlát-konfiguráció</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Egyéb</translation>
    </message>
    <message>
        <source>Updated</source>
        <translation>Frissítve</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Létrehozva</translation>
    </message>
    <message>
        <source>Removed</source>
        <translation>Eltávolítva</translation>
    </message>
    <message>
        <source>Restored</source>
        <translation>Visszaállítva</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Vezérlő</translation>
    </message>
    <message>
        <source>Uploaded type</source>
        <translation>Feltöltött típus</translation>
    </message>
    <message>
        <source>Change type</source>
        <translation>Változás típusa</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UploadDelayedDialog</name>
    <message>
        <source>Upload Delayed</source>
        <translation>Időzített feltöltés</translation>
    </message>
    <message>
        <source>Upload at:</source>
        <translation>Feltöltés ekkor:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Current Settings:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Jelenlegi beállítás:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Cancel the scheduled upload</source>
        <translation>Az időzített feltöltés visszavonása</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Mégse</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Figyelem!</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;The uploaded settings at the upload given date-time may not be the current ones. &lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;It will always upload the latest settings!&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;A megadott időpontban feltöltött beállítások eltérhetnek a mostaniaktól. &lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Mindig a legfrissebb beállítások kerülnek feltöltésre!&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>The chosen upload time has passed. Choose a later one.</source>
        <translation>A választott feltöltési időpont már elmúlt. Válasszon későbbit.</translation>
    </message>
    <message>
        <source>Cannot cancel the scheduled upload</source>
        <translation>Az időzített feltöltés nem vonható vissza</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UploadDialog</name>
    <message>
        <source>Monitor uploads</source>
        <translation>Feltöltések figyelése</translation>
    </message>
    <message>
        <source>Uploads of the controllers</source>
        <translation>A vezérlők feltöltései</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Típus</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Sorozatszám</translation>
    </message>
    <message>
        <source>Upload in queue, waiting...</source>
        <translation>A feltöltés sorban áll, várakozik...</translation>
    </message>
    <message>
        <source>Cancel all</source>
        <translation>Összes megszakítása</translation>
    </message>
    <message>
        <source>Cancel upload</source>
        <translation>Feltöltés megszakítása</translation>
    </message>
    <message>
        <source>Upload cancellation may cause inconsistency in data. Are you sure you want to cancel the process?</source>
        <translation>A feltöltés megszakítása ellentmondásos adatokat okozhat. Biztosan megszakítja a folyamatot?</translation>
    </message>
    <message>
        <source>Upload in progress</source>
        <translation>Feltöltés folyamatban</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Megszakítás...</translation>
    </message>
    <message>
        <source>Upload canceled</source>
        <translation>A feltöltés megszakítva</translation>
    </message>
    <message>
        <source>Cancel failed: %1</source>
        <translation>A megszakítás sikertelen: %1</translation>
    </message>
    <message>
        <source>Cannot cancel the uploads</source>
        <translation>A feltöltések nem szakíthatók meg</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UploadHistoryPage</name>
    <message>
        <source>Upload log</source>
        <translation>Feltöltési napló</translation>
    </message>
    <message>
        <source>Hide filters</source>
        <translation>Szűrők elrejtése</translation>
    </message>
    <message>
        <source>Export with current filters</source>
        <translation>Exportálás a jelenlegi szűrőkkel</translation>
    </message>
    <message>
        <source>Reset filters</source>
        <translation>Szűrők alaphelyzetbe állítása</translation>
    </message>
    <message>
        <source>Save filters</source>
        <translation>Szűrők mentése</translation>
    </message>
    <message>
        <source>Load filters</source>
        <translation>Szűrők betöltése</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Ettől:</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Ettől</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Eddig:</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Eddig</translation>
    </message>
    <message>
        <source>Relative:</source>
        <translation>Relatív:</translation>
    </message>
    <message>
        <source>Relative range</source>
        <translation>Relatív időszak</translation>
    </message>
    <message>
        <source>Transaction started</source>
        <translation>Tranzakció kezdete</translation>
    </message>
    <message>
        <source>Transaction finished</source>
        <translation>Tranzakció vége</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operátor</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Vezérlő</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Módszer</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Állapot</translation>
    </message>
    <message>
        <source>[Deleted] </source>
        <translation>[Törölt] </translation>
    </message>
    <message>
        <source>Upload method</source>
        <translation>Feltöltési mód</translation>
    </message>
    <message>
        <source>View changes</source>
        <translation>Változások megtekintése</translation>
    </message>
    <message>
        <source>No entry selected</source>
        <translation>Nincs kijelölt bejegyzés</translation>
    </message>
    <message>
        <source>Upload transaction details</source>
        <translation>Feltöltési tranzakció részletei</translation>
    </message>
    <message numerus="yes">
        <source>%n transaction(s)</source>
        <translation>
            <numerusform>%n tranzakció</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::UploadPage</name>
    <message>
        <source>Privileges</source>
        <translation>Jogosultságok</translation>
    </message>
    <message>
        <source>Access group</source>
        <translation>Hozzáférési csoport</translation>
    </message>
    <message>
        <source>Multicard group</source>
        <translation>Többkártyás csoport</translation>
    </message>
    <message>
        <source>Manager group</source>
        <translation>Vezetői csoport</translation>
    </message>
    <message>
        <source>Random checking settings</source>
        <translation>Szúrópróbaszerű ellenőrzés beállításai</translation>
    </message>
    <message>
        <source>Anti-passback settings</source>
        <translation>Visszajárás-tiltás beállításai</translation>
    </message>
    <message>
        <source>Headcount limit settings</source>
        <translation>Létszámkorlát beállításai</translation>
    </message>
    <message>
        <source>Validity</source>
        <translation>Érvényesség</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Masterlock privileges</source>
        <translation>Mesterzár-jogosultságok</translation>
    </message>
    <message>
        <source>Fingerprints</source>
        <translation>Ujjlenyomatok</translation>
    </message>
    <message>
        <source>Card type</source>
        <translation>Kártyatípus</translation>
    </message>
    <message>
        <source>Network settings</source>
        <translation>Hálózati beállítások</translation>
    </message>
    <message>
        <source>Basic settings</source>
        <translation>Alapbeállítások</translation>
    </message>
    <message>
        <source>Door configuration</source>
        <translation>Ajtókonfiguráció</translation>
    </message>
    <message>
        <source>Alert settings</source>
        <translation>Riasztási beállítások</translation>
    </message>
    <message>
        <source>Keyboard settings</source>
        <translation>Billentyűzet-beállítások</translation>
    </message>
    <message>
        <source>AUX I/O settings</source>
        <translation>AUX I/O beállítások</translation>
    </message>
    <message>
        <source>Bruteforce protection</source>
        <translation>Találgatásos támadás elleni védelem</translation>
    </message>
    <message>
        <source>Power supply settings</source>
        <translation>Tápegység-beállítások</translation>
    </message>
    <message>
        <source>Interlock configuration</source>
        <translation>Zsilipkonfiguráció</translation>
    </message>
    <message>
        <source>Do not disturb</source>
        <translation>Ne zavarjanak</translation>
    </message>
    <message>
        <source>Multicard access</source>
        <translation>Többkártyás belépés</translation>
    </message>
    <message>
        <source>Random checking configuration</source>
        <translation>Szúrópróbaszerű ellenőrzés konfigurációja</translation>
    </message>
    <message>
        <source>Access zones</source>
        <translation>Beléptetési zónák</translation>
    </message>
    <message>
        <source>Disaster plans</source>
        <translation>Katasztrófatervek</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Naptár</translation>
    </message>
    <message>
        <source>Activity codes</source>
        <translation>Tevékenységkódok</translation>
    </message>
    <message>
        <source>Controllers</source>
        <translation>Vezérlők</translation>
    </message>
    <message>
        <source>Pending Changes</source>
        <translation>Függő módosítások</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Feltöltés</translation>
    </message>
    <message>
        <source>Upload all</source>
        <translation>Összes feltöltése</translation>
    </message>
    <message>
        <source>Monitor uploads</source>
        <translation>Feltöltések figyelése</translation>
    </message>
    <message>
        <source>No controller selected</source>
        <translation>Nincs kijelölt vezérlő</translation>
    </message>
    <message>
        <source>Selection contains a controller which is updating</source>
        <translation>A kijelölés frissülő vezérlőt tartalmaz</translation>
    </message>
    <message>
        <source>Nothing to upload</source>
        <translation>Nincs mit feltölteni</translation>
    </message>
    <message>
        <source>No pending change found, nothing to upload.</source>
        <translation>Nincs függő módosítás, nincs mit feltölteni.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Ismeretlen hiba</translation>
    </message>
    <message>
        <source>Unknown error occurred during upload.</source>
        <translation>Ismeretlen hiba történt a feltöltés közben.</translation>
    </message>
    <message>
        <source>%1 is currently under upload.</source>
        <translation>%1 feltöltése jelenleg folyamatban van.</translation>
    </message>
    <message>
        <source>Time profiles to upload</source>
        <translation>Feltöltendő időprofilok</translation>
    </message>
    <message>
        <source>Time profiles to remove</source>
        <translation>Eltávolítandó időprofilok</translation>
    </message>
    <message>
        <source>Door profiles to upload</source>
        <translation>Feltöltendő ajtóprofilok</translation>
    </message>
    <message>
        <source>Door profiles to remove</source>
        <translation>Eltávolítandó ajtóprofilok</translation>
    </message>
    <message>
        <source>Users to upload (%1)</source>
        <translation>Feltöltendő felhasználók (%1)</translation>
    </message>
    <message>
        <source>Users to remove (%1)</source>
        <translation>Eltávolítandó felhasználók (%1)</translation>
    </message>
    <message>
        <source>Cards to upload (%1)</source>
        <translation>Feltöltendő kártyák (%1)</translation>
    </message>
    <message>
        <source>Cards to remove (%1)</source>
        <translation>Eltávolítandó kártyák (%1)</translation>
    </message>
    <message>
        <source>Cards to invalidate (%1)</source>
        <translation>Érvénytelenítendő kártyák (%1)</translation>
    </message>
    <message>
        <source>%1 more</source>
        <translation>további %1</translation>
    </message>
    <message>
        <source>Access groups to upload (%1)</source>
        <translation>Feltöltendő hozzáférési csoportok (%1)</translation>
    </message>
    <message>
        <source>Access groups to remove (%1)</source>
        <translation>Eltávolítandó hozzáférési csoportok (%1)</translation>
    </message>
    <message>
        <source>Controller settings</source>
        <translation>Vezérlőbeállítások</translation>
    </message>
    <message>
        <source>Anti-passback configuration</source>
        <translation>Visszajárás-tiltás konfigurációja</translation>
    </message>
    <message>
        <source>Global anti-passback configuration</source>
        <translation>Globális visszajárás-tiltás konfigurációja</translation>
    </message>
    <message>
        <source>Masterlock configuration</source>
        <translation>Mesterzár-konfiguráció</translation>
    </message>
    <message>
        <source>Global masterlock configuration</source>
        <translation>Globális mesterzár-konfiguráció</translation>
    </message>
    <message>
        <source>Headcount limit configuration</source>
        <translation>Létszámkorlát-konfiguráció</translation>
    </message>
    <message>
        <source>Global headcount limit configuration</source>
        <translation>Globális létszámkorlát-konfiguráció</translation>
    </message>
    <message>
        <source>Parking configuration</source>
        <translation>Parkolókonfiguráció</translation>
    </message>
    <message>
        <source>Global parking configuration</source>
        <translation>Globális parkolókonfiguráció</translation>
    </message>
    <message>
        <source>Show all</source>
        <translation>Összes megjelenítése</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UploadTransactionDialog</name>
    <message>
        <source>Upload transaction details</source>
        <translation>Feltöltési tranzakció részletei</translation>
    </message>
    <message>
        <source>Changes of the upload transaction</source>
        <translation>A feltöltési tranzakció változásai</translation>
    </message>
    <message>
        <source>The upload transaction or its controller could not be found.</source>
        <translation>A feltöltési tranzakció vagy a vezérlője nem található.</translation>
    </message>
    <message>
        <source>Not yet started</source>
        <translation>Még nem kezdődött el</translation>
    </message>
    <message>
        <source>Started at %1</source>
        <translation>Kezdete: %1</translation>
    </message>
    <message>
        <source>Not yet finished</source>
        <translation>Még nem fejeződött be</translation>
    </message>
    <message>
        <source>Finished at %1</source>
        <translation>Vége: %1</translation>
    </message>
    <message>
        <source>Successful</source>
        <translation>Sikeres</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation>Állapot: %1</translation>
    </message>
    <message>
        <source>Controller: %1 (%2)</source>
        <translation>Vezérlő: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UploadTransactionModel</name>
    <message>
        <source>Added</source>
        <translation>Hozzáadva</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Módosítva</translation>
    </message>
    <message>
        <source>Removed</source>
        <translation>Eltávolítva</translation>
    </message>
    <message>
        <source>Restored</source>
        <translation>Visszaállítva</translation>
    </message>
    <message>
        <source>Successful</source>
        <translation>Sikeres</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Sikertelen</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Változás</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Azonosító</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Paraméter</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Művelet</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Állapot</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UserActivitiesModel</name>
    <message>
        <source>Now</source>
        <translation>Most</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Idő</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategória</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>Tevékenység</translation>
    </message>
    <message>
        <source>Reader</source>
        <translation>Olvasó</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UserCard</name>
    <message>
        <source>[No access group]</source>
        <translation>[Nincs belépési csoport]</translation>
    </message>
    <message>
        <source>[No department]</source>
        <translation>[Nincs részleg]</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Fénykép</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UserCardIcon</name>
    <message>
        <source>User card</source>
        <translation>Felhasználói kártya</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UserDatasheet</name>
    <message>
        <source>Basic Info</source>
        <translation>Alapadatok</translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation>Inaktív</translation>
    </message>
    <message>
        <source>Edit user</source>
        <translation>Felhasználó szerkesztése</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Keresztnév</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Vezetéknév</translation>
    </message>
    <message>
        <source>Displayed name</source>
        <translation>Megjelenített név</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Részleg</translation>
    </message>
    <message>
        <source>Job title</source>
        <translation>Beosztás</translation>
    </message>
    <message>
        <source>Access group</source>
        <translation>Hozzáférési csoport</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Telefonszám</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>Felhasználóazonosító</translation>
    </message>
    <message>
        <source>Departments responsibe for</source>
        <translation>Felelős részlegek</translation>
    </message>
    <message>
        <source>Handicapped</source>
        <translation>Mozgáskorlátozott</translation>
    </message>
    <message>
        <source>Validity</source>
        <translation>Érvényesség</translation>
    </message>
    <message>
        <source>Additional info</source>
        <translation>További adatok</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>Nem</translation>
    </message>
    <message>
        <source>Date of birth</source>
        <translation>Születési dátum</translation>
    </message>
    <message>
        <source>ID number</source>
        <translation>Személyi igazolvány száma</translation>
    </message>
    <message>
        <source>Employee number</source>
        <translation>Törzsszám</translation>
    </message>
    <message>
        <source>FEOR</source>
        <translation>FEOR</translation>
    </message>
    <message>
        <source>Qualifications</source>
        <translation>Végzettség</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Hely</translation>
    </message>
    <message>
        <source>Office/Room number</source>
        <translation>Iroda/szobaszám</translation>
    </message>
    <message>
        <source>Nationality</source>
        <translation>Állampolgárság</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Cím</translation>
    </message>
    <message>
        <source>Tax number</source>
        <translation>Adóazonosító jel</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>Kártyák</translation>
    </message>
    <message>
        <source>Special rights</source>
        <translation>Különleges jogok</translation>
    </message>
    <message>
        <source>Last events</source>
        <translation>Utolsó események</translation>
    </message>
    <message>
        <source>Show on event list</source>
        <translation>Megjelenítés az eseménylistán</translation>
    </message>
    <message>
        <source>Privileges</source>
        <translation>Jogosultságok</translation>
    </message>
    <message>
        <source>Change priviliges</source>
        <translation>Jogosultságok módosítása</translation>
    </message>
    <message>
        <source>No user was given for the user datasheet.</source>
        <translation>A felhasználói adatlap nem kapott felhasználót.</translation>
    </message>
    <message>
        <source>User datasheet</source>
        <translation>Felhasználói adatlap</translation>
    </message>
    <message>
        <source>%1 - User datasheet%2</source>
        <translation>%1 - Felhasználói adatlap%2</translation>
    </message>
    <message>
        <source> - Deleted</source>
        <translation> - Törölve</translation>
    </message>
    <message>
        <source>The user no longer exists.</source>
        <translation>A felhasználó már nem létezik.</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Szám</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Típus</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nincs</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Funkció</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Állapot</translation>
    </message>
    <message>
        <source>Time profile</source>
        <translation>Időprofil</translation>
    </message>
    <message>
        <source>Grantor</source>
        <translation>Engedélyező</translation>
    </message>
    <message>
        <source>Granted on</source>
        <translation>Engedélyezés dátuma</translation>
    </message>
    <message>
        <source>Card history</source>
        <translation>Kártyatörténet</translation>
    </message>
    <message>
        <source>undefined</source>
        <translation>nem meghatározott</translation>
    </message>
    <message>
        <source>Unassigned</source>
        <translation>Nincs hozzárendelve</translation>
    </message>
    <message>
        <source>visitor type</source>
        <translation>látogatótípus</translation>
    </message>
    <message>
        <source>Basic info (Visitor)</source>
        <translation>Alapadatok (látogató)</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Fénykép</translation>
    </message>
    <message>
        <source>Manager of %1</source>
        <translation>%1 kezelője</translation>
    </message>
    <message>
        <source>Anti-passback exception - %1</source>
        <translation>Anti-passback kivétel - %1</translation>
    </message>
    <message>
        <source>Anti-passback group exception - %1</source>
        <translation>Anti-passback csoportkivétel - %1</translation>
    </message>
    <message>
        <source>Multicard exception group - %1</source>
        <translation>Többkártyás csoportkivétel - %1</translation>
    </message>
    <message>
        <source>Multicard exception - %1</source>
        <translation>Többkártyás kivétel - %1</translation>
    </message>
    <message>
        <source>Random checking exception group - %1</source>
        <translation>Szúrópróbás ellenőrzés csoportkivétel - %1</translation>
    </message>
    <message>
        <source>Random checking exception - %1</source>
        <translation>Szúrópróbás ellenőrzés kivétel - %1</translation>
    </message>
    <message>
        <source>Open the page of %1</source>
        <translation>%1 oldalának megnyitása</translation>
    </message>
    <message>
        <source>The page could not be opened: %1</source>
        <translation>Az oldal nem nyitható meg: %1</translation>
    </message>
    <message>
        <source>Change privileges</source>
        <translation>Jogosultságok módosítása</translation>
    </message>
    <message>
        <source>The user datasheet could not be reloaded; it is reloaded at the next change.</source>
        <translation>A felhasználói adatlap nem tölthető újra; a következő változáskor újratöltődik.</translation>
    </message>
    <message>
        <source>Masterlock master - %1</source>
        <translation>Masterlock mester - %1</translation>
    </message>
    <message>
        <source>Headcount limit exception - %1</source>
        <translation>Létszámkorlát kivétel - %1</translation>
    </message>
    <message>
        <source>Headcount access group limitation - %1</source>
        <translation>Beléptetési csoport létszámkorlátozás - %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UserFlagActions</name>
    <message>
        <source>Deactivation of users</source>
        <translation>Felhasználók inaktiválása</translation>
    </message>
    <message>
        <source>Are you sure you want to deactivate the selected users? Their location will be reset.</source>
        <translation>Biztosan inaktiválja a kijelölt felhasználókat? A tartózkodási helyük törlődik.</translation>
    </message>
    <message>
        <source>Activation of users</source>
        <translation>Felhasználók aktiválása</translation>
    </message>
    <message>
        <source>Highlighting of users</source>
        <translation>Felhasználók kiemelése</translation>
    </message>
    <message>
        <source>The selected users could not be changed.</source>
        <translation>A kijelölt felhasználók nem módosíthatók.</translation>
    </message>
    <message>
        <source>Cancel highlighting</source>
        <translation>Kiemelés megszüntetése</translation>
    </message>
    <message>
        <source>Highlight user</source>
        <translation>Felhasználó kiemelése</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Inaktiválás</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Aktiválás</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UserLocationTableModel</name>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Soha</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>(outside)</source>
        <translation>(kint)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UserSelector</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Selected user</source>
        <translation>Kiválasztott felhasználó</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Felhasználó neve</translation>
    </message>
    <message>
        <source>Show department tree</source>
        <translation>Részlegfa megjelenítése</translation>
    </message>
    <message>
        <source>Departments and users</source>
        <translation>Részlegek és felhasználók</translation>
    </message>
    <message>
        <source>No user to select</source>
        <translation>Nincs kiválasztható felhasználó</translation>
    </message>
    <message>
        <source>Please select another interval for execution</source>
        <translation>Válasszon másik időszakot a futtatáshoz</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UsersAndDepartmentsPage</name>
    <message>
        <source>Members</source>
        <translation>Tagok</translation>
    </message>
    <message>
        <source>Hide filters</source>
        <translation>Szűrők elrejtése</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportálás</translation>
    </message>
    <message>
        <source>Reset filters</source>
        <translation>Szűrők alaphelyzetbe állítása</translation>
    </message>
    <message>
        <source>Save filters</source>
        <translation>Szűrők mentése</translation>
    </message>
    <message>
        <source>Load filters</source>
        <translation>Szűrők betöltése</translation>
    </message>
    <message>
        <source>Users and departments</source>
        <translation>Felhasználók és részlegek</translation>
    </message>
    <message>
        <source>Create users first</source>
        <translation>Először hozzon létre felhasználókat</translation>
    </message>
    <message>
        <source>Not exactly one user selected</source>
        <translation>Nem pontosan egy felhasználó van kiválasztva</translation>
    </message>
    <message>
        <source>Editor is open</source>
        <translation>A szerkesztő meg van nyitva</translation>
    </message>
    <message>
        <source>No users selected</source>
        <translation>Nincs kiválasztva felhasználó</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importálás</translation>
    </message>
    <message>
        <source>Import photos</source>
        <translation>Fényképek importálása</translation>
    </message>
    <message>
        <source>New user</source>
        <translation>Új felhasználó</translation>
    </message>
    <message>
        <source>Edit user</source>
        <translation>Felhasználó szerkesztése</translation>
    </message>
    <message>
        <source>Mark user deleted</source>
        <translation>Felhasználó megjelölése töröltként</translation>
    </message>
    <message>
        <source>Editor is not open</source>
        <translation>A szerkesztő nincs megnyitva</translation>
    </message>
    <message>
        <source>User datasheet</source>
        <translation>Felhasználói adatlap</translation>
    </message>
    <message>
        <source>Assign cards</source>
        <translation>Kártyák hozzárendelése</translation>
    </message>
    <message>
        <source>Card history</source>
        <translation>Kártyatörténet</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Aktiválás</translation>
    </message>
    <message>
        <source>Highlight user</source>
        <translation>Felhasználó kiemelése</translation>
    </message>
    <message>
        <source>Department history</source>
        <translation>Részlegtörténet</translation>
    </message>
    <message>
        <source>View user</source>
        <translation>Felhasználó megtekintése</translation>
    </message>
    <message>
        <source>Banned users</source>
        <translation>Kitiltott felhasználók</translation>
    </message>
    <message>
        <source>Permanent deletion</source>
        <translation>Végleges törlés</translation>
    </message>
    <message>
        <source>Edit department</source>
        <translation>Részleg szerkesztése</translation>
    </message>
    <message>
        <source>Assign responsible users</source>
        <translation>Felelős felhasználók hozzárendelése</translation>
    </message>
    <message>
        <source>Edit department history</source>
        <translation>Részlegtörténet szerkesztése</translation>
    </message>
    <message>
        <source>%1 - User datasheet</source>
        <translation>%1 - Felhasználói adatlap</translation>
    </message>
    <message>
        <source>Mark users deleted</source>
        <translation>Felhasználók töröltnek jelölése</translation>
    </message>
    <message>
        <source>Do you want to mark %1 selected user(s) as deleted? Movement data will not be affected.</source>
        <translation>Töröltnek jelöli a kijelölt %1 felhasználót? A mozgási adatok megmaradnak.</translation>
    </message>
    <message>
        <source>%1 users (%2 inactive)</source>
        <translation>%1 felhasználó (%2 inaktív)</translation>
    </message>
    <message>
        <source>Permanently delete users</source>
        <translation>Felhasználók végleges törlése</translation>
    </message>
    <message>
        <source>Password protection banned users</source>
        <translation>Jelszóvédelem által kitiltott felhasználók</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UsersEditAccess</name>
    <message>
        <source>Read-only: you may view the users and departments but not change them.</source>
        <translation>Csak olvasható: a felhasználókat és részlegeket megtekintheti, de nem módosíthatja.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UsersImportExport</name>
    <message>
        <source>Can&apos;t find the end of the document</source>
        <translation>A dokumentum vége nem található</translation>
    </message>
    <message>
        <source>There are duplicated numbers in the Id column</source>
        <translation>Az azonosító oszlopban ismétlődő számok vannak</translation>
    </message>
    <message>
        <source>Tried to import a user with an e-mail address that is already used by another user.</source>
        <translation>Olyan felhasználót próbált importálni, akinek az e-mail-címét már egy másik felhasználó használja.</translation>
    </message>
    <message>
        <source>There are duplicated external ids in the external id column</source>
        <translation>A külső azonosító oszlopban ismétlődő külső azonosítók vannak</translation>
    </message>
    <message>
        <source>The first name or the last name column is duplicated!</source>
        <translation>A keresztnév vagy a vezetéknév oszlop ismétlődik!</translation>
    </message>
    <message>
        <source>There are more than one Id columns!</source>
        <translation>Egynél több azonosító oszlop van!</translation>
    </message>
    <message>
        <source>The First name and Last name columns are mandatory</source>
        <translation>A keresztnév és a vezetéknév oszlop kötelező</translation>
    </message>
    <message>
        <source>Export users</source>
        <translation>Felhasználók exportálása</translation>
    </message>
    <message>
        <source>All users matching the current filter will be exported to an Excel document. Select data formatting for the fields.</source>
        <translation>A jelenlegi szűrőnek megfelelő összes felhasználó egy Excel-dokumentumba kerül. Válassza ki a mezők adatformátumát.</translation>
    </message>
    <message>
        <source>Import users</source>
        <translation>Felhasználók importálása</translation>
    </message>
    <message>
        <source>Users successfully imported.</source>
        <translation>A felhasználók importálása sikerült.</translation>
    </message>
    <message>
        <source>Users are being imported.</source>
        <translation>A felhasználók importálása folyamatban.</translation>
    </message>
    <message>
        <source>Import warning</source>
        <translation>Importálási figyelmeztetés</translation>
    </message>
    <message>
        <source>The following column names were not recognized:
%1</source>
        <translation>A következő oszlopnevek nem ismerhetők fel:
%1</translation>
    </message>
    <message>
        <source>There are some (%1) users in the import file with and ID that does not exists in the database. Some of the faulty cells:

</source>
        <translation>Az importfájlban néhány (%1) felhasználó olyan azonosítóval szerepel, amely nem létezik az adatbázisban. Néhány hibás cella:

</translation>
    </message>
    <message>
        <source>Are you sure you wanted to create these users instead of updating them?</source>
        <translation>Biztosan létre akarja hozni ezeket a felhasználókat a frissítésük helyett?</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importálás</translation>
    </message>
    <message>
        <source>%1 Users will be updated and %2 users will be created.</source>
        <translation>%1 felhasználó frissül és %2 felhasználó jön létre.</translation>
    </message>
    <message>
        <source>In the selected ZIP file all JPG and PNG images with filename matching exactly one user&apos;s display name will be imported. If more filenames are matching the same username, only the first image will be imported.</source>
        <translation>A kiválasztott ZIP-fájlból minden olyan JPG és PNG kép importálásra kerül, amelynek fájlneve pontosan egy felhasználó megjelenített nevével egyezik. Ha több fájlnév egyezik ugyanazzal a felhasználónévvel, csak az első kép kerül importálásra.</translation>
    </message>
    <message>
        <source>Import: %1</source>
        <translation>Importálás: %1</translation>
    </message>
    <message>
        <source>Photos successfully imported.</source>
        <translation>A fényképek importálása sikerült.</translation>
    </message>
    <message>
        <source>Error occurred during importing.</source>
        <translation>Hiba történt az importálás közben.</translation>
    </message>
    <message>
        <source>Photos are being imported.</source>
        <translation>A fényképek importálása folyamatban.</translation>
    </message>
    <message>
        <source>Import completed</source>
        <translation>Az importálás befejeződött</translation>
    </message>
    <message>
        <source>
User not found for the image: </source>
        <translation>
Nem található felhasználó a képhez: </translation>
    </message>
    <message>
        <source>
Multiple users matches the images: </source>
        <translation>
Több felhasználó egyezik a képekkel: </translation>
    </message>
    <message>
        <source>
Duplicated images: </source>
        <translation>
Ismétlődő képek: </translation>
    </message>
    <message>
        <source>
Corrupted image files: </source>
        <translation>
Sérült képfájlok: </translation>
    </message>
    <message>
        <source>There were some images which can&apos;t be matched to users.</source>
        <translation>Néhány képet nem lehetett felhasználóhoz rendelni.</translation>
    </message>
    <message>
        <source>Unmatched images</source>
        <translation>Hozzá nem rendelt képek</translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation>Váratlan hiba</translation>
    </message>
    <message>
        <source>There were some errors during importing the images.</source>
        <translation>Hibák történtek a képek importálása közben.</translation>
    </message>
    <message>
        <source>Resource not available</source>
        <translation>Az erőforrás nem érhető el</translation>
    </message>
    <message>
        <source>Can&apos;t create temporary directory on the server!</source>
        <translation>Nem hozható létre ideiglenes könyvtár a kiszolgálón!</translation>
    </message>
    <message>
        <source>Can&apos;t extract the zip file!</source>
        <translation>A zip-fájl nem bontható ki!</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UsersPageMembers</name>
    <message>
        <source>Access group</source>
        <translation>Hozzáférési csoport</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nincs</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>Felhasználóazonosító</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Validity</source>
        <translation>Érvényesség</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Állapot</translation>
    </message>
    <message>
        <source>active</source>
        <translation>aktív</translation>
    </message>
    <message>
        <source>inactive</source>
        <translation>inaktív</translation>
    </message>
    <message>
        <source>This user is currently not editable</source>
        <translation>Ez a felhasználó jelenleg nem szerkeszthető</translation>
    </message>
    <message>
        <source>Observed</source>
        <translation>Megfigyelt</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UsersPageSelectors</name>
    <message>
        <source>User</source>
        <translation>Felhasználó</translation>
    </message>
    <message>
        <source>Access group</source>
        <translation>Hozzáférési csoport</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Részleg</translation>
    </message>
    <message>
        <source>(Users not in departments)</source>
        <translation>(Részleg nélküli felhasználók)</translation>
    </message>
    <message>
        <source>(Users not in groups)</source>
        <translation>(Csoport nélküli felhasználók)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::Validator</name>
    <message>
        <source>Validation error</source>
        <translation>Érvényesítési hiba</translation>
    </message>
    <message>
        <source>There are some validation errors which must be corrected in order to continue.</source>
        <translation>Az adatokban hibák vannak, ezeket a folytatás előtt ki kell javítani.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::VehicleActivityPageAbstract</name>
    <message>
        <source>Truck activity</source>
        <translation>Tehergépjármű-forgalom</translation>
    </message>
    <message>
        <source>Hide filters</source>
        <translation>Szűrők elrejtése</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportálás</translation>
    </message>
    <message>
        <source>Reset filters</source>
        <translation>Szűrők alaphelyzetbe</translation>
    </message>
    <message>
        <source>Save filters</source>
        <translation>Szűrők mentése</translation>
    </message>
    <message>
        <source>Manage filters</source>
        <translation>Szűrők kezelése</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Ettől:</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Ettől</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Eddig:</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Eddig</translation>
    </message>
    <message>
        <source>Relative:</source>
        <translation>Relatív:</translation>
    </message>
    <message>
        <source>Relative interval</source>
        <translation>Relatív időszak</translation>
    </message>
    <message>
        <source>License plate</source>
        <translation>Rendszám</translation>
    </message>
    <message>
        <source>(Not filtered)</source>
        <translation>(Nincs szűrve)</translation>
    </message>
    <message>
        <source>Query type</source>
        <translation>Lekérdezés típusa</translation>
    </message>
    <message>
        <source>There are no events yet</source>
        <translation>Még nincsenek események</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Felhasználók</translation>
    </message>
    <message>
        <source>Departments</source>
        <translation>Részlegek</translation>
    </message>
    <message>
        <source>All events</source>
        <translation>Minden esemény</translation>
    </message>
    <message>
        <source>Events with any truck data</source>
        <translation>Tehergépjármű-adatot tartalmazó események</translation>
    </message>
    <message>
        <source>Events with containers</source>
        <translation>Konténeres események</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Frissítés</translation>
    </message>
    <message>
        <source>Filters are under refreshing</source>
        <translation>A szűrők frissítése folyamatban</translation>
    </message>
    <message>
        <source>Automated reports</source>
        <translation>Automatikus jelentések</translation>
    </message>
    <message numerus="yes">
        <source>%n event(s)</source>
        <translation>
            <numerusform>%n esemény</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::VexaLoginDialog</name>
    <message>
        <source>Vexa Login</source>
        <translation>Vexa bejelentkezés</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Bejelentkezés</translation>
    </message>
    <message>
        <source>Connection name</source>
        <translation>Kapcsolat neve</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Felhasználónév</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Jelszó</translation>
    </message>
    <message>
        <source>Password again</source>
        <translation>Jelszó újra</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Token</source>
        <translation>Token</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation>Elfelejtett jelszó?</translation>
    </message>
    <message>
        <source>Change database</source>
        <translation>Adatbázis váltása</translation>
    </message>
    <message>
        <source>Reset password</source>
        <translation>Jelszó visszaállítása</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Jelszó módosítása</translation>
    </message>
    <message>
        <source>Connections details</source>
        <translation>Kapcsolat adatai</translation>
    </message>
    <message>
        <source>Database type</source>
        <translation>Adatbázis típusa</translation>
    </message>
    <message>
        <source>Error Label</source>
        <translation>Hibaüzenet</translation>
    </message>
    <message>
        <source>Recently used databases</source>
        <translation>Legutóbb használt adatbázisok</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ViolationFilterProvider</name>
    <message>
        <source>Violations filter</source>
        <translation>Szabálysértések szűrése</translation>
    </message>
</context>
<context>
    <name>sarvik::client::VisitorsTableModel</name>
    <message>
        <source>Active</source>
        <translation>Aktív</translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation>Inaktív</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(nincs megadva)</translation>
    </message>
    <message>
        <source>[Deleted] %1</source>
        <translation>[Törölve] %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::WizardDialogBase</name>
    <message>
        <source>Dialog</source>
        <translation>Párbeszédablak</translation>
    </message>
    <message>
        <source>Validation Label</source>
        <translation>Érvényesítési címke</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Vissza</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Mégse</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Részletek</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Befejezés</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Tovább</translation>
    </message>
    <message>
        <source>Closing wizard</source>
        <translation>A varázsló bezárása</translation>
    </message>
    <message>
        <source>Are you sure you want to discard unsaved changes?</source>
        <translation>Biztosan elveti a nem mentett változtatásokat?</translation>
    </message>
    <message>
        <source>Validation error</source>
        <translation>Érvényesítési hiba</translation>
    </message>
    <message>
        <source>There are unfinished pages, please fill those settings to continue.</source>
        <translation>Vannak befejezetlen oldalak; a folytatáshoz töltse ki a beállításaikat.</translation>
    </message>
    <message>
        <source>Click &apos;Ok&apos; to jump to the problem.</source>
        <translation>Kattintson az „OK” gombra a hibás részhez ugráshoz.</translation>
    </message>
    <message>
        <source>Side effects of zone configuration</source>
        <translation>A zónabeállítás mellékhatásai</translation>
    </message>
    <message>
        <source>Changing the zone configuration on a reader will clear the reader&apos;s current settings, such as privileges or activity codes. Do you want to continue?</source>
        <translation>Ha módosítja egy olvasó zónabeállítását, az olvasó jelenlegi beállításai – például a jogosultságok vagy a tevékenységkódok – törlődnek. Folytatja?</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Kérem, várjon...</translation>
    </message>
    <message>
        <source>There are validation errors on this page. Please review your changes</source>
        <translation>Ezen az oldalon érvényesítési hibák vannak. Kérjük, ellenőrizze a változtatásokat</translation>
    </message>
    <message>
        <source>There are validation errors on one or more pages. Please review your changes.</source>
        <translation>Egy vagy több oldalon érvényesítési hibák vannak. Kérjük, ellenőrizze a változtatásokat.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::WizardHeaderWidget</name>
    <message>
        <source>Jump to stage %1</source>
        <translation>Ugrás a szakaszhoz: %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::WizardStageList</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Jump to stage</source>
        <translation>Ugrás a szakaszhoz</translation>
    </message>
</context>
<context>
    <name>sarvik::client::WorkShiftModel</name>
    <message>
        <source>No access</source>
        <translation>Nincs hozzáférés</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Kik</translation>
    </message>
    <message>
        <source>
(Locked)</source>
        <translation>
(Zárolva)</translation>
    </message>
    <message>
        <source>[Deleted] %1</source>
        <translation>[Törölt] %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core</name>
    <message>
        <source>%1 (In progress)</source>
        <translation>%1 (folyamatban)</translation>
    </message>
    <message>
        <source>%1 (Failed)</source>
        <translation>%1 (sikertelen)</translation>
    </message>
    <message>
        <source>[Deleted] %1 (%2s, %3 MB)</source>
        <translation>[Törölve] %1 (%2 mp, %3 MB)</translation>
    </message>
    <message>
        <source>%1 (%2s, %3 MB)</source>
        <translation>%1 (%2 mp, %3 MB)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::ACUUploadStatusColumn</name>
    <message>
        <source>Starting upload...</source>
        <translation>Feltöltés indítása...</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::AbstractEventListPage</name>
    <message>
        <source>Events</source>
        <translation>Események</translation>
    </message>
    <message>
        <source>Hide filters</source>
        <translation>Szűrők elrejtése</translation>
    </message>
    <message>
        <source>Export with current filters</source>
        <translation>Exportálás az aktuális szűrőkkel</translation>
    </message>
    <message>
        <source>Reset filters</source>
        <translation>Szűrők alaphelyzetbe</translation>
    </message>
    <message>
        <source>Save filters</source>
        <translation>Szűrők mentése</translation>
    </message>
    <message>
        <source>Load filters</source>
        <translation>Szűrők betöltése</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Ettől:</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Ettől</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Eddig:</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Eddig</translation>
    </message>
    <message>
        <source>Relative:</source>
        <translation>Relatív:</translation>
    </message>
    <message>
        <source>Relative date range</source>
        <translation>Relatív időszak</translation>
    </message>
    <message>
        <source>Only with recordings</source>
        <translation>Csak felvétellel</translation>
    </message>
    <message>
        <source>Only alerts</source>
        <translation>Csak riasztások</translation>
    </message>
    <message>
        <source>Only events with recordings are listed.</source>
        <translation>Csak a felvétellel rendelkező események láthatók.</translation>
    </message>
    <message>
        <source>Show all events</source>
        <translation>Összes esemény megjelenítése</translation>
    </message>
    <message>
        <source>(Users not in departments)</source>
        <translation>(Részleghez nem tartozó felhasználók)</translation>
    </message>
    <message>
        <source>(Users not in groups)</source>
        <translation>(Csoporthoz nem tartozó felhasználók)</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Felhasználó</translation>
    </message>
    <message>
        <source>Access group</source>
        <translation>Hozzáférési csoport</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Részleg</translation>
    </message>
    <message>
        <source>Event type</source>
        <translation>Eseménytípus</translation>
    </message>
    <message>
        <source>Visitor</source>
        <translation>Látogató</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zóna</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>Ajtó</translation>
    </message>
    <message>
        <source>Reader / Terminal</source>
        <translation>Olvasó / terminál</translation>
    </message>
    <message>
        <source>Guest type</source>
        <translation>Vendégtípus</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Frissítés</translation>
    </message>
    <message>
        <source>Last hour</source>
        <translation>Utolsó óra</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Ma</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Riasztások</translation>
    </message>
    <message>
        <source>Report export</source>
        <translation>Jelentés exportálása</translation>
    </message>
    <message>
        <source>Delete old movement data</source>
        <translation>Régi mozgásadatok törlése</translation>
    </message>
    <message>
        <source>Export daily activities</source>
        <translation>Napi tevékenységek exportálása</translation>
    </message>
    <message>
        <source>Report Export</source>
        <translation>Jelentés exportálása</translation>
    </message>
    <message>
        <source>Export events</source>
        <translation>Események exportálása</translation>
    </message>
    <message>
        <source>All events matching the current filter will be exported to an Excel document. Select data formatting for the fields.</source>
        <translation>Az aktuális szűrőnek megfelelő összes esemény Excel-dokumentumba kerül. Válassza ki a mezők formázását.</translation>
    </message>
    <message>
        <source>Xlsx export failed</source>
        <translation>Az xlsx exportálás sikertelen</translation>
    </message>
    <message>
        <source>The export can only handle up to one million events.</source>
        <translation>Az exportálás legfeljebb egymillió eseményt kezel.</translation>
    </message>
    <message>
        <source>This operation will irreversibly delete movement data older than 6 months.Are you sure you want to continue?</source>
        <translation>A művelet visszavonhatatlanul törli a 6 hónapnál régebbi mozgásadatokat. Biztosan folytatja?</translation>
    </message>
    <message>
        <source>I want to permanently delete old movement data</source>
        <translation>Véglegesen törölni szeretném a régi mozgásadatokat</translation>
    </message>
    <message>
        <source>Delete old movement events.</source>
        <translation>Régi mozgásesemények törlése.</translation>
    </message>
    <message>
        <source>The old movement events were successfully deleted!</source>
        <translation>A régi mozgásesemények törlése sikerült!</translation>
    </message>
    <message>
        <source>The task did not finish properly, please try again!</source>
        <translation>A feladat nem fejeződött be megfelelően, kérem, próbálja újra!</translation>
    </message>
    <message>
        <source>The old movement events are being deleted.</source>
        <translation>A régi mozgásesemények törlése folyamatban.</translation>
    </message>
    <message>
        <source>Clips cannot be downloaded: %1</source>
        <translation>A felvételek nem tölthetők le: %1</translation>
    </message>
    <message>
        <source>Save video to directory</source>
        <translation>Videó mentése mappába</translation>
    </message>
    <message>
        <source>Video download</source>
        <translation>Videó letöltése</translation>
    </message>
    <message>
        <source>The recording&apos;s file name cannot be used.</source>
        <translation>A felvétel fájlneve nem használható.</translation>
    </message>
    <message>
        <source>File already exists</source>
        <translation>A fájl már létezik</translation>
    </message>
    <message>
        <source>&apos;%1&apos; already exists in the selected directory. Are you sure you want to overwrite it?</source>
        <translation>&apos;%1&apos; már létezik a kiválasztott mappában. Biztosan felülírja?</translation>
    </message>
    <message>
        <source>Use the document icon to open the downloaded video</source>
        <translation>A letöltött videót a dokumentum ikonnal nyithatja meg</translation>
    </message>
    <message>
        <source>Downloading: %1</source>
        <translation>Letöltés: %1</translation>
    </message>
    <message>
        <source>Video is being downloaded.</source>
        <translation>A videó letöltése folyamatban.</translation>
    </message>
    <message>
        <source>Video downloaded</source>
        <translation>Videó letöltve</translation>
    </message>
    <message>
        <source>Video downloaded succesfully!
Do you wish to open the file or its location?</source>
        <translation>A videó letöltése sikerült!
Megnyitja a fájlt vagy a helyét?</translation>
    </message>
    <message>
        <source>Snapshot viewer</source>
        <translation>Pillanatkép-megjelenítő</translation>
    </message>
    <message numerus="yes">
        <source>%n event(s)</source>
        <translation>
            <numerusform>%n esemény</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::AbstractMonitoringWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Riasztások</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Események</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Szüneteltetve</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Szüneteltetés</translation>
    </message>
    <message>
        <source>Open in window</source>
        <translation>Megnyitás ablakban</translation>
    </message>
    <message>
        <source>Pin to dashboard</source>
        <translation>Rögzítés az irányítópulton</translation>
    </message>
    <message>
        <source>ShowIdOnAcu</source>
        <translation>ShowIdOnAcu</translation>
    </message>
    <message>
        <source>There are no events to be displayed.</source>
        <translation>Nincs megjeleníthető esemény.</translation>
    </message>
    <message>
        <source>Latest users</source>
        <translation>Legutóbbi felhasználók</translation>
    </message>
    <message>
        <source>Change layout:</source>
        <translation>Elrendezés módosítása:</translation>
    </message>
    <message>
        <source>List with photos</source>
        <translation>Lista fényképekkel</translation>
    </message>
    <message>
        <source>Large photos</source>
        <translation>Nagy fényképek</translation>
    </message>
    <message>
        <source>List only</source>
        <translation>Csak lista</translation>
    </message>
    <message>
        <source>Open user datasheet</source>
        <translation>Felhasználó adatlapjának megnyitása</translation>
    </message>
    <message>
        <source>No users selected</source>
        <translation>Nincs kiválasztva felhasználó</translation>
    </message>
    <message>
        <source>Guests found in selection</source>
        <translation>A kijelölésben vendégek vannak</translation>
    </message>
    <message>
        <source>Read privilege required to Users and departments page</source>
        <translation>Olvasási jogosultság szükséges a Felhasználók és részlegek oldalhoz</translation>
    </message>
    <message>
        <source>The user datasheet is not available yet</source>
        <translation>A felhasználó adatlapja még nem érhető el</translation>
    </message>
    <message>
        <source>Open door datasheet</source>
        <translation>Ajtó adatlapjának megnyitása</translation>
    </message>
    <message>
        <source>No doors selected</source>
        <translation>Nincs kijelölt ajtó</translation>
    </message>
    <message>
        <source>Read privilege required to Monitoring page or Doors and maps page</source>
        <translation>Olvasási jogosultság szükséges az Élő megfigyelés vagy az Ajtók és térképek oldalhoz</translation>
    </message>
    <message>
        <source>The door datasheet is not available yet</source>
        <translation>Az ajtó adatlapja még nem érhető el</translation>
    </message>
    <message>
        <source>Open controller datasheet</source>
        <translation>Vezérlő adatlapjának megnyitása</translation>
    </message>
    <message>
        <source>No controllers selected</source>
        <translation>Nincs kiválasztott vezérlő</translation>
    </message>
    <message>
        <source>Read privilege required to Controllers page</source>
        <translation>Olvasási jogosultság szükséges a Vezérlők oldalhoz</translation>
    </message>
    <message>
        <source>The controller datasheet is not available yet</source>
        <translation>A vezérlő adatlapja még nem érhető el</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Folytatás</translation>
    </message>
    <message>
        <source>Unpin from dashboard</source>
        <translation>Rögzítés feloldása az irányítópultról</translation>
    </message>
    <message>
        <source>(All)</source>
        <translation>(Összes)</translation>
    </message>
    <message>
        <source>%1 profile</source>
        <translation>%1 profil</translation>
    </message>
    <message>
        <source>Monitor profile: %1</source>
        <translation>Megfigyelési profil: %1</translation>
    </message>
    <message>
        <source>Reset location</source>
        <translation>Hely visszaállítása</translation>
    </message>
    <message>
        <source>No user selected</source>
        <translation>Nincs kijelölt felhasználó</translation>
    </message>
    <message>
        <source>Show door on map</source>
        <translation>Ajtó megjelenítése a térképen</translation>
    </message>
    <message>
        <source>Exactly one door must be selected</source>
        <translation>Pontosan egy ajtót kell kijelölni</translation>
    </message>
    <message>
        <source>Selected door is not on any of the maps</source>
        <translation>A kijelölt ajtó egyik térképen sem szerepel</translation>
    </message>
    <message>
        <source>The doors and maps page is not available yet</source>
        <translation>Az Ajtók és térképek oldal még nem érhető el</translation>
    </message>
    <message>
        <source>View cameras</source>
        <translation>Kamerák megtekintése</translation>
    </message>
    <message>
        <source>Selection does not have a camera</source>
        <translation>A kijelöléshez nem tartozik kamera</translation>
    </message>
    <message>
        <source>The camera viewer is not available yet</source>
        <translation>A kameranézegető még nem érhető el</translation>
    </message>
    <message>
        <source>Open all user datasheets?</source>
        <translation>Megnyitja az összes felhasználói adatlapot?</translation>
    </message>
    <message>
        <source>You have selected %1 users. Would you like to open the datasheet of all users?</source>
        <translation>%1 felhasználót választott ki. Megnyitja az összes felhasználó adatlapját?</translation>
    </message>
    <message>
        <source>Deleted user</source>
        <translation>Törölt felhasználó</translation>
    </message>
    <message>
        <source>Tried to open datasheet for a deleted user.</source>
        <translation>Törölt felhasználó adatlapját próbálta megnyitni.</translation>
    </message>
    <message>
        <source>%1 - User datasheet</source>
        <translation>%1 - Felhasználó adatlapja</translation>
    </message>
    <message>
        <source>Open all door datasheets?</source>
        <translation>Megnyitja az összes ajtó adatlapját?</translation>
    </message>
    <message>
        <source>You have selected %1 doors. Would you like to open the datasheet of all doors?</source>
        <translation>%1 ajtót választott ki. Megnyitja az összes ajtó adatlapját?</translation>
    </message>
    <message>
        <source>Open all controller datasheets?</source>
        <translation>Megnyitja az összes vezérlő adatlapját?</translation>
    </message>
    <message>
        <source>You have selected %1 controllers. Would you like to open the datasheet of all controllers?</source>
        <translation>%1 vezérlőt választott ki. Megnyitja az összes vezérlő adatlapját?</translation>
    </message>
    <message>
        <source>Reset user&apos;s location?</source>
        <translation>Visszaállítja a felhasználó helyét?</translation>
    </message>
    <message>
        <source>Reset all users&apos; location?</source>
        <translation>Visszaállítja az összes felhasználó helyét?</translation>
    </message>
    <message>
        <source>You have selected 1 user. Are you sure you want to reset the last known location of this user?</source>
        <translation>1 felhasználót választott ki. Biztosan visszaállítja a felhasználó utolsó ismert helyét?</translation>
    </message>
    <message>
        <source>You have selected %1 users. Are you sure you want to reset the last known location of these users?</source>
        <translation>%1 felhasználót választott ki. Biztosan visszaállítja ezeknek a felhasználóknak az utolsó ismert helyét?</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Kérem, várjon...</translation>
    </message>
    <message>
        <source>Open all camera viewers?</source>
        <translation>Megnyitja az összes kameranézegetőt?</translation>
    </message>
    <message>
        <source>You have selected %1 locations. Would you like to open the camera viewer of all locations?</source>
        <translation>%1 helyszínt választott ki. Megnyitja az összes helyszín kameranézegetőjét?</translation>
    </message>
    <message>
        <source>%1 - Camera</source>
        <translation>%1 - Kamera</translation>
    </message>
    <message>
        <source>%1 - Cameras</source>
        <translation>%1 - Kamerák</translation>
    </message>
    <message>
        <source>You have no right to view cameras</source>
        <translation>Nincs joga a kamerák megtekintéséhez</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::AbstractVisitorsTab</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Visitors</source>
        <translation>Látogatók</translation>
    </message>
    <message>
        <source>Hide filters</source>
        <translation>Szűrők elrejtése</translation>
    </message>
    <message>
        <source>Reset filters</source>
        <translation>Szűrők visszaállítása</translation>
    </message>
    <message>
        <source>Save filters</source>
        <translation>Szűrők mentése</translation>
    </message>
    <message>
        <source>Manage filters</source>
        <translation>Szűrők kezelése</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Állapot</translation>
    </message>
    <message>
        <source>Card number</source>
        <translation>Kártyaszám</translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation>Névtelen</translation>
    </message>
    <message>
        <source>(Not filtered)</source>
        <translation>(Nincs szűrve)</translation>
    </message>
    <message>
        <source>Visitor types</source>
        <translation>Látogatótípusok</translation>
    </message>
    <message>
        <source>No users selected</source>
        <translation>Nincs kiválasztott felhasználó</translation>
    </message>
    <message>
        <source>New visitor</source>
        <translation>Új látogató</translation>
    </message>
    <message>
        <source>Edit visitors</source>
        <translation>Látogatók szerkesztése</translation>
    </message>
    <message>
        <source>View visitors</source>
        <translation>Látogatók megtekintése</translation>
    </message>
    <message>
        <source>Anonymous guests cannot be edited</source>
        <translation>A névtelen vendégek nem szerkeszthetők</translation>
    </message>
    <message>
        <source>Anonymous guests cannot be viewed</source>
        <translation>A névtelen vendégek nem tekinthetők meg</translation>
    </message>
    <message>
        <source>Only one visitor can be edited at a time</source>
        <translation>Egyszerre csak egy látogató szerkeszthető</translation>
    </message>
    <message>
        <source>Only one visitor can be viewed at a time</source>
        <translation>Egyszerre csak egy látogató tekinthető meg</translation>
    </message>
    <message>
        <source>Mark visitor deleted</source>
        <translation>Látogató megjelölése töröltként</translation>
    </message>
    <message>
        <source>Recycle card</source>
        <translation>Kártya újrahasznosítása</translation>
    </message>
    <message>
        <source>No cards selected</source>
        <translation>Nincs kiválasztott kártya</translation>
    </message>
    <message>
        <source>Publish anonymous card</source>
        <translation>Névtelen kártya kiadása</translation>
    </message>
    <message>
        <source>No specific guest type</source>
        <translation>Nincs megadott vendégtípus</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Hiba</translation>
    </message>
    <message>
        <source>Are you sure you want to mark the selected %1 visitor(s) deleted? Movement data will not be affected.</source>
        <translation>Biztosan töröltként jelöli meg a kiválasztott %1 látogatót? A mozgásadatok nem változnak.</translation>
    </message>
    <message>
        <source>The visitors could not be deleted.</source>
        <translation>A látogatók nem törölhetők.</translation>
    </message>
    <message>
        <source>Deactivation of users</source>
        <translation>Felhasználók inaktiválása</translation>
    </message>
    <message>
        <source>Are you sure you want to deactivate the selected users? They location will be reset.</source>
        <translation>Biztosan inaktiválja a kiválasztott felhasználókat? A helyük alaphelyzetbe áll.</translation>
    </message>
    <message>
        <source>The visitors could not be activated.</source>
        <translation>A látogatók nem aktiválhatók.</translation>
    </message>
    <message>
        <source>The visitors could not be deactivated.</source>
        <translation>A látogatók nem inaktiválhatók.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Figyelmeztetés</translation>
    </message>
    <message>
        <source>Card(s) will be deleted. Are you sure you want to continue?</source>
        <translation>A kártyák törlődnek. Biztosan folytatja?</translation>
    </message>
    <message>
        <source>The cards could not be recycled.</source>
        <translation>A kártyák nem hasznosíthatók újra.</translation>
    </message>
    <message>
        <source>Card history</source>
        <translation>Kártyaelőzmények</translation>
    </message>
    <message numerus="yes">
        <source>%n visitor(s)</source>
        <translation>
            <numerusform>%n látogató</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::ActivityCodeLocationColumn</name>
    <message>
        <source>Location</source>
        <translation>Hely</translation>
    </message>
    <message>
        <source> (excluded from worktime)</source>
        <translation> (munkaidőből kizárva)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::AlertsManager</name>
    <message>
        <source>Alert viewer</source>
        <translation>Riasztásnézegető</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::AssignmentStatusColumn</name>
    <message>
        <source>Request pending</source>
        <translation>Kérelem függőben</translation>
    </message>
    <message>
        <source>Deletion pending</source>
        <translation>Törlés függőben</translation>
    </message>
    <message>
        <source>Assigned</source>
        <translation>Hozzárendelve</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::AssignmentTypeColumn</name>
    <message>
        <source>Extra %1</source>
        <translation>Extra %1</translation>
    </message>
    <message>
        <source>Restday</source>
        <translation>Pihenőnap</translation>
    </message>
    <message>
        <source>Workday</source>
        <translation>Munkanap</translation>
    </message>
    <message>
        <source>Delegacy</source>
        <translation>Kiküldetés</translation>
    </message>
    <message>
        <source>Scheduled overtime</source>
        <translation>Ütemezett túlóra</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::AuditLogColumn</name>
    <message>
        <source>(Operator)</source>
        <translation>(Operátor)</translation>
    </message>
    <message>
        <source>Assigner has been deleted</source>
        <translation>A hozzárendelő törölve lett</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Rendszer</translation>
    </message>
    <message>
        <source>requested</source>
        <translation>kérelmezve</translation>
    </message>
    <message>
        <source>(later unassigned)</source>
        <translation>(később visszavonva)</translation>
    </message>
    <message>
        <source>Deletion request has been deleted</source>
        <translation>A törlési kérelem törölve lett</translation>
    </message>
    <message>
        <source>Shift unassigned</source>
        <translation>Műszak visszavonva</translation>
    </message>
    <message>
        <source>Extra shift unassigned</source>
        <translation>Extra műszak visszavonva</translation>
    </message>
    <message>
        <source>Balance converted</source>
        <translation>Egyenleg átváltva</translation>
    </message>
    <message>
        <source>Day off unassigned</source>
        <translation>Szabadnap visszavonva</translation>
    </message>
    <message>
        <source>Activity deleted</source>
        <translation>Tevékenység törölve</translation>
    </message>
    <message>
        <source>Correction deleted</source>
        <translation>Korrekció törölve</translation>
    </message>
    <message>
        <source> (Automatic)</source>
        <translation> (Automatikus)</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Törölve</translation>
    </message>
    <message>
        <source>Current activity</source>
        <translation>Aktuális tevékenység</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Távozás</translation>
    </message>
    <message>
        <source>Arrival</source>
        <translation>Érkezés</translation>
    </message>
    <message>
        <source>Convert to day off</source>
        <translation>Átváltás szabadnapra</translation>
    </message>
    <message>
        <source>Convert to overtime</source>
        <translation>Átváltás túlórára</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Megjegyzés</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Állapot</translation>
    </message>
    <message>
        <source>Approved by</source>
        <translation>Jóváhagyta</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Idő</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Kezdet</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Vége</translation>
    </message>
    <message>
        <source>This correction was automatically created by the system</source>
        <translation>Ezt a korrekciót a rendszer automatikusan hozta létre</translation>
    </message>
    <message>
        <source>Requester</source>
        <translation>Kérelmező</translation>
    </message>
    <message>
        <source>Overtime conversion limit</source>
        <translation>Túlóra-átváltási korlát</translation>
    </message>
    <message>
        <source>Day off conversion limit</source>
        <translation>Szabadnap-átváltási korlát</translation>
    </message>
    <message>
        <source>Day off conversion unit</source>
        <translation>Szabadnap-átváltási egység</translation>
    </message>
    <message>
        <source>Remainder</source>
        <translation>Maradék</translation>
    </message>
    <message>
        <source>Keep minimum balance</source>
        <translation>Minimális egyenleg megtartása</translation>
    </message>
    <message>
        <source>Kind: %1</source>
        <translation>Fajta: %1</translation>
    </message>
    <message>
        <source>Activity: %1 (%2)</source>
        <translation>Tevékenység: %1 (%2)</translation>
    </message>
    <message>
        <source>Category: %1</source>
        <translation>Kategória: %1</translation>
    </message>
    <message>
        <source>Start: %1</source>
        <translation>Kezdet: %1</translation>
    </message>
    <message>
        <source>End: %1</source>
        <translation>Vége: %1</translation>
    </message>
    <message>
        <source>Reason: %1</source>
        <translation>Ok: %1</translation>
    </message>
    <message>
        <source>Location: %1</source>
        <translation>Helyszín: %1</translation>
    </message>
    <message>
        <source>Issuer: %1</source>
        <translation>Kiállító: %1</translation>
    </message>
    <message>
        <source>Request comment: %1</source>
        <translation>Kérelem megjegyzése: %1</translation>
    </message>
    <message>
        <source>Decision comment: %1</source>
        <translation>Döntés megjegyzése: %1</translation>
    </message>
    <message>
        <source>Locations: %1</source>
        <translation>Helyszínek: %1</translation>
    </message>
    <message>
        <source>
Message: %1</source>
        <translation>
Üzenet: %1</translation>
    </message>
    <message>
        <source>%1 - %2
Overtime type: %3%4</source>
        <translation>%1 - %2
Túlóratípus: %3%4</translation>
    </message>
    <message>
        <source>%1 minutes before work
Overtime type: %2%3</source>
        <translation>%1 perc munka előtt
Túlóratípus: %2%3</translation>
    </message>
    <message>
        <source>%1 minutes before work</source>
        <translation>%1 perc munka előtt</translation>
    </message>
    <message>
        <source>%1 minutes after work
Overtime type: %2%3</source>
        <translation>%1 perc munka után
Túlóratípus: %2%3</translation>
    </message>
    <message>
        <source>%1 minutes after work</source>
        <translation>%1 perc munka után</translation>
    </message>
    <message>
        <source>Accept worktime</source>
        <translation>Munkaidő elfogadása</translation>
    </message>
    <message>
        <source>Absence</source>
        <translation>Távollét</translation>
    </message>
    <message>
        <source>Absence enforced</source>
        <translation>Távollét kikényszerítve</translation>
    </message>
    <message>
        <source>Absence threshold bypassed</source>
        <translation>Távolléti küszöb megkerülve</translation>
    </message>
    <message>
        <source>Balance multiplier changed</source>
        <translation>Egyenlegszorzó módosítva</translation>
    </message>
    <message>
        <source>Balance multiplier changed to %1</source>
        <translation>Egyenlegszorzó módosítva erre: %1</translation>
    </message>
    <message>
        <source>no multiplier</source>
        <translation>nincs szorzó</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Érték</translation>
    </message>
    <message>
        <source>Worktime accepted as %1</source>
        <translation>Munkaidő elfogadva mint %1</translation>
    </message>
    <message>
        <source>Unspecified overtime type</source>
        <translation>Meghatározatlan túlóratípus</translation>
    </message>
    <message>
        <source>Worktime not accepted</source>
        <translation>Munkaidő nincs elfogadva</translation>
    </message>
    <message>
        <source>Worktime accepted with profile default handling</source>
        <translation>Munkaidő elfogadva a profil alapértelmezett kezelésével</translation>
    </message>
    <message>
        <source>Accepted as normal balance</source>
        <translation>Elfogadva normál egyenlegként</translation>
    </message>
    <message>
        <source>Accepted as worktime</source>
        <translation>Elfogadva munkaidőként</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::BreakActivityCodeColumn</name>
    <message>
        <source>(any not paid)</source>
        <translation>(bármely nem fizetett)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::BreakApplicabilityColumn</name>
    <message>
        <source>anytime</source>
        <translation>bármikor</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::BreakThresholdColumn</name>
    <message>
        <source>always</source>
        <translation>mindig</translation>
    </message>
    <message>
        <source>if work &gt;= %1:%2</source>
        <translation>ha munka &gt;= %1:%2</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::BreakTotalLimitColumn</name>
    <message>
        <source>Rules applied!</source>
        <translation>Szabályok alkalmazva!</translation>
    </message>
    <message>
        <source>No rules</source>
        <translation>Nincs szabály</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::BreakUnitLimitColumn</name>
    <message>
        <source>Unit rules applied!</source>
        <translation>Egységszabályok alkalmazva!</translation>
    </message>
    <message>
        <source>No rules</source>
        <translation>Nincs szabály</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::CardValidityColumn</name>
    <message>
        <source>Valid to</source>
        <translation>Érvényesség vége</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::DailyActivityExportDialog</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Saved filters</source>
        <translation>Mentett szűrők</translation>
    </message>
    <message>
        <source>Export daily activities</source>
        <translation>Napi tevékenységek exportálása</translation>
    </message>
    <message>
        <source>Tabbed document</source>
        <translation>Lapokra bontott dokumentum</translation>
    </message>
    <message>
        <source>Sum of active time only</source>
        <translation>Csak az aktív idő összege</translation>
    </message>
    <message>
        <source>Save report settings</source>
        <translation>Jelentésbeállítások mentése</translation>
    </message>
    <message>
        <source>validation</source>
        <translation>ellenőrzés</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Mégse</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportálás</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Mentés</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unchecked:&lt;/b&gt;&lt;br&gt;The resulting report will show the &lt;b&gt;Total time&lt;/b&gt;&lt;br&gt;between first and last activity.&lt;br&gt;&lt;br&gt;&lt;b&gt;Checked:&lt;/b&gt;&lt;br&gt;The resulting report will show the &lt;b&gt;Active time&lt;/b&gt;&lt;br&gt;which means the sum of all time between activities when&lt;br&gt;the start of the period &lt;b&gt;wasn&apos;t an Exit event&lt;/b&gt;</source>
        <translation>&lt;b&gt;Nincs bejelölve:&lt;/b&gt;&lt;br&gt;A jelentés az első és az utolsó tevékenység közötti&lt;br&gt;&lt;b&gt;teljes időt&lt;/b&gt; mutatja.&lt;br&gt;&lt;br&gt;&lt;b&gt;Bejelölve:&lt;/b&gt;&lt;br&gt;A jelentés az &lt;b&gt;aktív időt&lt;/b&gt; mutatja,&lt;br&gt;vagyis a tevékenységek közötti idők összegét azokra&lt;br&gt;a szakaszokra, amelyek kezdete &lt;b&gt;nem kilépés volt&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Select a single saved filter to view the details.</source>
        <translation>Válasszon ki egy mentett szűrőt az adatai megtekintéséhez.</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Felhasználók</translation>
    </message>
    <message>
        <source>Saved filters with the same name</source>
        <translation>Azonos nevű mentett szűrők</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Új</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Törlés</translation>
    </message>
    <message>
        <source>No filter selected</source>
        <translation>Nincs kiválasztott szűrő</translation>
    </message>
    <message>
        <source>The unsaved filter cannot be deleted</source>
        <translation>A nem mentett szűrő nem törölhető</translation>
    </message>
    <message>
        <source>(Unsaved report)</source>
        <translation>(Nem mentett jelentés)</translation>
    </message>
    <message>
        <source>New report</source>
        <translation>Új jelentés</translation>
    </message>
    <message>
        <source>Remove saved filters</source>
        <translation>Mentett szűrők eltávolítása</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the selected saved filters: %1</source>
        <translation>Biztosan eltávolítja a kiválasztott mentett szűrőket: %1</translation>
    </message>
    <message>
        <source>Daily Activity Export</source>
        <translation>Napi tevékenységek exportálása</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::DayOffLimitInfoColumn</name>
    <message>
        <source>The limit will be exceeded after the operation.</source>
        <translation>A művelet után a keret túllépésre kerül.</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Korlátlan</translation>
    </message>
    <message>
        <source>Selected dates: &lt;ul&gt;</source>
        <translation>Kiválasztott napok: &lt;ul&gt;</translation>
    </message>
    <message>
        <source>day</source>
        <translation>nap</translation>
    </message>
    <message>
        <source>days</source>
        <translation>nap</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::DefaultColumn</name>
    <message>
        <source>[Deleted] </source>
        <translation>[Törölt] </translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>Unknown entity type</source>
        <translation>Ismeretlen elemtípus</translation>
    </message>
    <message>
        <source>(visitor) </source>
        <translation>(látogató) </translation>
    </message>
    <message>
        <source>Pavoske id not set</source>
        <translation>Pavoske-azonosító nincs megadva</translation>
    </message>
    <message>
        <source>%1 (inactive)</source>
        <translation>%1 (inaktív)</translation>
    </message>
    <message>
        <source>manual - this closing is added manually, and independent from the profile rules.</source>
        <translation>kézi - ezt a zárást kézzel adták hozzá, független a profil szabályaitól.</translation>
    </message>
    <message>
        <source>automatic - automatically generated by the rules of the profile.</source>
        <translation>automatikus - a profil szabályai alapján automatikusan jött létre.</translation>
    </message>
    <message>
        <source>%1
%2
Last shift ends: %3</source>
        <translation>%1
%2
Az utolsó műszak vége: %3</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::DisasterAreaPlanColumn</name>
    <message>
        <source>None</source>
        <translation>Nincs</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::DisasterReasonColumn</name>
    <message>
        <source>Reason</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nincs</translation>
    </message>
    <message>
        <source>Fire alert</source>
        <translation>Tűzriasztás</translation>
    </message>
    <message>
        <source>Not provided</source>
        <translation>Nincs megadva</translation>
    </message>
    <message>
        <source>Aux input %1 on %2 acu</source>
        <translation>%1. segédbemenet (%2 vezérlő)</translation>
    </message>
    <message>
        <source>%1 disaster card on %2 reader</source>
        <translation>%1 katasztrófakártya a(z) %2 olvasón</translation>
    </message>
    <message>
        <source>Emergency code on %1 reader</source>
        <translation>Vészkód a(z) %1 olvasón</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::DisasterResultColumn</name>
    <message>
        <source>Result</source>
        <translation>Eredmény</translation>
    </message>
    <message>
        <source>Successful</source>
        <translation>Sikeres</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>Folyamatban</translation>
    </message>
    <message>
        <source>Cancelled by %1</source>
        <translation>Megszakította: %1</translation>
    </message>
    <message>
        <source>Acknowledged by %1</source>
        <translation>Nyugtázta: %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::DisasterTypeColumn</name>
    <message>
        <source>Evacuation</source>
        <translation>Kiürítés</translation>
    </message>
    <message>
        <source>Disaster plan</source>
        <translation>Katasztrófaterv</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::DoorAccessZoneColumn</name>
    <message>
        <source>From zone</source>
        <translation>Honnan (zóna)</translation>
    </message>
    <message>
        <source>To zone</source>
        <translation>Hová (zóna)</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(nincs megadva)</translation>
    </message>
    <message>
        <source>(outside)</source>
        <translation>(kívül)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::EntitySelector</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>list</source>
        <translation>lista</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>törlés</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Tallózás</translation>
    </message>
    <message>
        <source>Selected items</source>
        <translation>Kiválasztott elemek</translation>
    </message>
    <message>
        <source>(Not filtered)</source>
        <translation>(Nincs szűrve)</translation>
    </message>
    <message numerus="yes">
        <source>(%n item(s))</source>
        <translation>
            <numerusform>(%n elem)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::EntitySelectorBrowser</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Selected items</source>
        <translation>Kiválasztott elemek</translation>
    </message>
    <message>
        <source>all</source>
        <translation>mind</translation>
    </message>
    <message>
        <source>none</source>
        <translation>egyik sem</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Kiválasztás</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::FixedValueOptionalColumn</name>
    <message>
        <source>Uneditable</source>
        <translation>Nem szerkeszthető</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::IsReaderReservedForDisasterPlanColumn</name>
    <message>
        <source>not allowed</source>
        <translation>nem engedélyezett</translation>
    </message>
    <message>
        <source>used</source>
        <translation>foglalt</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::MultipleUserReportFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Report subjects</source>
        <translation>Jelentés alanyai</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Felhasználók</translation>
    </message>
    <message>
        <source>Departments</source>
        <translation>Részlegek</translation>
    </message>
    <message>
        <source>When the report is executed with user subjects, data will be shown for every selected day for all the selected users.
When the report is executed with department subjects, data will be shown for those days only when the user was part of the selected department.</source>
        <translation>Ha a jelentés felhasználókra fut, minden kijelölt napra minden kijelölt felhasználó adatai megjelennek.
Ha a jelentés részlegekre fut, a felhasználó adatai csak azokon a napokon jelennek meg, amikor a kijelölt részleg tagja volt.</translation>
    </message>
    <message>
        <source>No user selected</source>
        <translation>Nincs kijelölt felhasználó</translation>
    </message>
    <message>
        <source>Please select at least one user</source>
        <translation>Jelöljön ki legalább egy felhasználót</translation>
    </message>
    <message>
        <source>Empty department</source>
        <translation>Üres részleg</translation>
    </message>
    <message>
        <source>The selected departments are empty in the specified time interval.</source>
        <translation>A kijelölt részlegek üresek a megadott időszakban.</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Felhasználó</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::PersonTrackingOpener</name>
    <message>
        <source>Open all person tracking?</source>
        <translation>Megnyitja az összes személykövetést?</translation>
    </message>
    <message>
        <source>You have selected %1 users. Would you like to open the person tracking for all users?</source>
        <translation>%1 felhasználót választott ki. Megnyitja a személykövetést az összes felhasználónál?</translation>
    </message>
    <message>
        <source>%1 - Tracking</source>
        <translation>%1 - Követés</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::PrivilegeLocationNameColumn</name>
    <message>
        <source>Location</source>
        <translation>Hely</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::PrivilegeSubjectNameColumn</name>
    <message>
        <source>Subject</source>
        <translation>Alany</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::SpecialCardInfoColumn</name>
    <message>
        <source>No function</source>
        <translation>Nincs funkció</translation>
    </message>
    <message>
        <source>%1 for %2</source>
        <translation>%1 ehhez: %2</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::TargetAssignmentTypeColumn</name>
    <message>
        <source>Delete</source>
        <translation>Törlés</translation>
    </message>
    <message>
        <source>Extra</source>
        <translation>Extra</translation>
    </message>
    <message>
        <source>Restday</source>
        <translation>Pihenőnap</translation>
    </message>
    <message>
        <source>Workday</source>
        <translation>Munkanap</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::TerminalCameraDelegate</name>
    <message>
        <source>(no camera)</source>
        <translation>(nincs kamera)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::TerminalStatusColumn</name>
    <message>
        <source>Terminal is not yet initialized. Use &apos;Replace&apos; or &apos;Reset and upload&apos; to do the initialization.</source>
        <translation>A terminál még nincs inicializálva. Az inicializáláshoz használja a &apos;Csere&apos; vagy a &apos;Visszaállítás és feltöltés&apos; műveletet.</translation>
    </message>
    <message>
        <source>Terminal&apos;s password is different than the system password. Try &apos;Reset and upload&apos; to resolve this issue.</source>
        <translation>A terminál jelszava eltér a rendszer jelszavától. A hiba megoldásához próbálja a &apos;Visszaállítás és feltöltés&apos; műveletet.</translation>
    </message>
    <message>
        <source>Unable to load firmware. Please upgrade firmware.</source>
        <translation>A firmware nem tölthető be. Frissítse a firmware-t.</translation>
    </message>
    <message>
        <source>New firmware version is available.</source>
        <translation>Új firmware-verzió érhető el.</translation>
    </message>
    <message>
        <source>Terminal is unable to connect to the HTTP socket.</source>
        <translation>A terminál nem tud csatlakozni a HTTP-csatlakozóhoz.</translation>
    </message>
    <message>
        <source>Terminal is unable to authenticate to the HTTP socket.</source>
        <translation>A terminál nem tud hitelesíteni a HTTP-csatlakozónál.</translation>
    </message>
    <message>
        <source>Terminal is unable to establish an SSL connection.</source>
        <translation>A terminál nem tud SSL-kapcsolatot létesíteni.</translation>
    </message>
    <message>
        <source>Terminal seems to be at address: %1</source>
        <translation>A terminál úgy tűnik, ezen a címen van: %1</translation>
    </message>
    <message>
        <source>Warnings:</source>
        <translation>Figyelmeztetések:</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::TerminalZoneDelegate</name>
    <message>
        <source>(not set)</source>
        <translation>(nincs beállítva)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::UserCardCountColumn</name>
    <message>
        <source>Card count</source>
        <translation>Kártyák száma</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::UserDepartmentNameColumn</name>
    <message>
        <source>Department</source>
        <translation>Részleg</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nincs</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::UserDisplayNameColumn</name>
    <message>
        <source>User</source>
        <translation>Felhasználó</translation>
    </message>
    <message>
        <source>[Deleted] %1</source>
        <translation>[Törölt] %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::UserInitialLocationColumn</name>
    <message>
        <source>%1 (in zone: %2)</source>
        <translation>%1 (zóna: %2)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::UserIsActiveEntityFilter</name>
    <message>
        <source>Not filtered</source>
        <translation>Nincs szűrve</translation>
    </message>
    <message>
        <source>Active only</source>
        <translation>Csak aktívak</translation>
    </message>
    <message>
        <source>Inactive only</source>
        <translation>Csak inaktívak</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::UserIsAnonymousEntityFilter</name>
    <message>
        <source>Not filtered</source>
        <translation>Nincs szűrve</translation>
    </message>
    <message>
        <source>Anonymous only</source>
        <translation>Csak névtelenek</translation>
    </message>
    <message>
        <source>Identified only</source>
        <translation>Csak azonosítottak</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::UserLocationColumn</name>
    <message>
        <source>%1 (in zone: %2)</source>
        <translation>%1 (zóna: %2)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::UserNameColumn</name>
    <message>
        <source>User</source>
        <translation>Felhasználó</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::UserWorktimeProfileNameColumn</name>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>(not set - next: %1)</source>
        <translation>(nincs megadva - következő: %1)</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(nincs megadva)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::UserWorktimeProfileValidFromColumn</name>
    <message>
        <source>Valid from</source>
        <translation>Érvényesség kezdete</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(nincs megadva)</translation>
    </message>
    <message>
        <source>(not set) from %1</source>
        <translation>(nincs megadva) %1 óta</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::UserWorktimeProfileValidToColumn</name>
    <message>
        <source>Valid to</source>
        <translation>Érvényesség vége</translation>
    </message>
    <message>
        <source>(unlimited)</source>
        <translation>(korlátlan)</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(nincs megadva)</translation>
    </message>
    <message>
        <source>(not set) until %1</source>
        <translation>(nincs megadva) %1-ig</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::WorktimeColumnSelectorModel</name>
    <message>
        <source> (Not available)</source>
        <translation> (Nem elérhető)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::WorktimeProfileOvertimeColumn</name>
    <message>
        <source>Overtime</source>
        <translation>Túlóra</translation>
    </message>
    <message>
        <source>No overtime</source>
        <translation>Nincs túlóra</translation>
    </message>
    <message>
        <source>No overtimes</source>
        <translation>Túlóra nem engedélyezett</translation>
    </message>
    <message>
        <source>Simple overtime handling</source>
        <translation>Egyszerű túlórakezelés</translation>
    </message>
    <message>
        <source>Custom overtime timelines</source>
        <translation>Egyedi túlóra-idősávok</translation>
    </message>
    <message>
        <source>Continous balance</source>
        <translation>Folyamatos egyenleg</translation>
    </message>
    <message>
        <source>Periodic control (next: %1)</source>
        <translation>Időszakos elszámolás (következő: %1)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::WorktimeProfileShiftsColumn</name>
    <message>
        <source>Shifts</source>
        <translation>Műszakok</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::WorktimeProfileWorkdaysColumn</name>
    <message>
        <source>Workdays</source>
        <translation>Munkanapok</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::correctioneditor</name>
    <message>
        <source>Revert</source>
        <translation>Visszaállítás</translation>
    </message>
</context>
</TS>
