<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>AccessMapSpreadsheet</name>
    <message>
        <source>Access map</source>
        <translation>Mapa dostępu</translation>
    </message>
</context>
<context>
    <name>Activity</name>
    <message>
        <source>Unknown activity</source>
        <translation>Nieznana aktywność</translation>
    </message>
</context>
<context>
    <name>ActivityCode</name>
    <message>
        <source>Default code used, but it&apos;s not set.</source>
        <translation>Użyto kodu domyślnego, ale nie jest on ustawiony.</translation>
    </message>
    <message>
        <source>Invalid code used: %1 (%2)</source>
        <translation>Użyto nieprawidłowego kodu: %1 (%2)</translation>
    </message>
    <message>
        <source>Invalid code used: %1</source>
        <translation>Użyto nieprawidłowego kodu: %1</translation>
    </message>
</context>
<context>
    <name>ActivityMessages</name>
    <message>
        <source> (hidden)</source>
        <translation> (ukryta)</translation>
    </message>
    <message>
        <source>(Profile generated activity)</source>
        <translation>(Aktywność wygenerowana przez profil)</translation>
    </message>
    <message>
        <source>Read: </source>
        <translation>Odczytano: </translation>
    </message>
    <message>
        <source>This is a custom activity</source>
        <translation>To jest własna aktywność</translation>
    </message>
    <message>
        <source>(unknown)</source>
        <translation>(nieznana)</translation>
    </message>
    <message>
        <source> &lt;br/&gt;Comment: %1</source>
        <translation> &lt;br/&gt;Komentarz: %1</translation>
    </message>
    <message>
        <source>Requested by %1, approved by %2%3</source>
        <translation>Wnioskodawca: %1, zatwierdzający: %2%3</translation>
    </message>
</context>
<context>
    <name>AddUserDialog</name>
    <message>
        <source>User id is assigned when the user is saved, 
 It is used to identify users without a card or on web services (where available)</source>
        <translation>ID użytkownika jest nadawane przy zapisie użytkownika, 
 Służy do identyfikacji użytkowników bez karty lub w usługach sieciowych (tam, gdzie są dostępne)</translation>
    </message>
    <message>
        <source>Door opening can be adjusted for handicapped users ease of access.</source>
        <translation>Otwieranie drzwi można dostosować dla wygody użytkowników niepełnosprawnych.</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Wyłącz</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Włącz</translation>
    </message>
    <message>
        <source>The user name format can be set in system settings. You can modify display names if you have users with same name.</source>
        <translation>Format nazwy użytkownika można ustawić w ustawieniach systemu. Wyświetlane nazwy można zmienić, jeśli użytkownicy mają takie same nazwiska.</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Nie ustawiono</translation>
    </message>
    <message>
        <source>(not available yet)</source>
        <translation>(jeszcze niedostępne)</translation>
    </message>
    <message>
        <source>User must have a name between 2 and 50 characters.</source>
        <translation>Nazwa użytkownika musi mieć od 2 do 50 znaków.</translation>
    </message>
    <message>
        <source>Invalid email format.</source>
        <translation>Nieprawidłowy format adresu e-mail.</translation>
    </message>
    <message>
        <source>Invalid phone number</source>
        <translation>Nieprawidłowy numer telefonu</translation>
    </message>
    <message>
        <source>User must have a displayname between 3 and 50 characters.</source>
        <translation>Wyświetlana nazwa użytkownika musi mieć od 3 do 50 znaków.</translation>
    </message>
    <message>
        <source>PIN must contain 4-8 digits.</source>
        <translation>PIN musi zawierać od 4 do 8 cyfr.</translation>
    </message>
    <message>
        <source>Validity is invalid.</source>
        <translation>Okres ważności jest nieprawidłowy.</translation>
    </message>
    <message>
        <source>Invalid birth date.</source>
        <translation>Nieprawidłowa data urodzenia.</translation>
    </message>
    <message>
        <source>PIN hidden</source>
        <translation>PIN ukryty</translation>
    </message>
    <message>
        <source>You may view this user but not change it: your operator rights allow reading only.</source>
        <translation>Możesz wyświetlić tego użytkownika, ale nie możesz go zmienić: Twoje uprawnienia operatora pozwalają tylko na odczyt.</translation>
    </message>
</context>
<context>
    <name>AdditionalToolButton</name>
    <message>
        <source>Additional operations</source>
        <translation>Dodatkowe operacje</translation>
    </message>
</context>
<context>
    <name>Alerts</name>
    <message>
        <source>Door forced open</source>
        <translation>Drzwi otwarte siłą</translation>
    </message>
    <message>
        <source>Door held open</source>
        <translation>Drzwi przytrzymane otwarte</translation>
    </message>
    <message>
        <source>Controller tampered</source>
        <translation>Sabotaż kontrolera</translation>
    </message>
    <message>
        <source>Threatcode: door opened</source>
        <translation>Kod zagrożenia: otwarcie drzwi</translation>
    </message>
    <message>
        <source>Access granted, anti-passback warning</source>
        <translation>Dostęp przyznany, ostrzeżenie anti-passback</translation>
    </message>
    <message>
        <source>Access granted, return warning</source>
        <translation>Dostęp przyznany, ostrzeżenie o powrocie</translation>
    </message>
    <message>
        <source>Access refused: anti-passback</source>
        <translation>Odmowa dostępu: anti-passback</translation>
    </message>
    <message>
        <source>Access refused: returned too soon</source>
        <translation>Odmowa dostępu: zbyt wczesny powrót</translation>
    </message>
</context>
<context>
    <name>AntiPassbackDetailsView</name>
    <message>
        <source>Please select a controller from the list</source>
        <translation>Wybierz kontroler z listy</translation>
    </message>
    <message>
        <source>No anti-passback is configured on the selected controller.</source>
        <translation>Na wybranym kontrolerze nie skonfigurowano anti-passback.</translation>
    </message>
    <message>
        <source>Click the button above to set it up.</source>
        <translation>Kliknij przycisk powyżej, aby to skonfigurować.</translation>
    </message>
</context>
<context>
    <name>AssignmentInfo</name>
    <message>
        <source> (Request pending)</source>
        <translation> (Wniosek oczekuje)</translation>
    </message>
    <message>
        <source> (Deletion request pending)</source>
        <translation> (Wniosek o usunięcie oczekuje)</translation>
    </message>
    <message>
        <source>Day-off: %1</source>
        <translation>Dzień wolny: %1</translation>
    </message>
    <message>
        <source>Day-off</source>
        <translation>Dzień wolny</translation>
    </message>
    <message>
        <source>Delegacy (Deletion request pending)</source>
        <translation>Delegacja (Wniosek o usunięcie oczekuje)</translation>
    </message>
    <message>
        <source>Delegacy</source>
        <translation>Delegacja</translation>
    </message>
    <message>
        <source>Delegacy (Request pending)</source>
        <translation>Delegacja (Wniosek oczekuje)</translation>
    </message>
    <message>
        <source>Rest day (assigned in calendar)</source>
        <translation>Dzień odpoczynku (przypisany w kalendarzu)</translation>
    </message>
    <message>
        <source>Work day (assigned in calendar)</source>
        <translation>Dzień roboczy (przypisany w kalendarzu)</translation>
    </message>
    <message>
        <source> (Based on activities)</source>
        <translation> (Na podstawie aktywności)</translation>
    </message>
    <message>
        <source> (Only one shift applicable)</source>
        <translation> (Możliwa tylko jedna zmiana)</translation>
    </message>
    <message>
        <source>Extra shift</source>
        <translation>Dodatkowa zmiana</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Zmiana</translation>
    </message>
    <message>
        <source>Original shift</source>
        <translation>Pierwotna zmiana</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Not workday</source>
        <translation>Dzień nieroboczy</translation>
    </message>
    <message>
        <source>Workday</source>
        <translation>Dzień roboczy</translation>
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
        <translation>Raport automatyczny nie ma zapisanego raportu.</translation>
    </message>
    <message>
        <source>The owner of the saved report is no longer an active operator.</source>
        <translation>Właściciel zapisanego raportu nie jest już aktywnym operatorem.</translation>
    </message>
    <message>
        <source>There was nothing to report.</source>
        <translation>Nie było nic do zaraportowania.</translation>
    </message>
    <message>
        <source>The report could not be written to %1.</source>
        <translation>Nie udało się zapisać raportu w %1.</translation>
    </message>
    <message>
        <source>The automated report &quot;%1&quot; is attached: %2</source>
        <translation>W załączniku raport automatyczny &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>The report was not mailed to %1</source>
        <translation>Raport nie został wysłany do %1</translation>
    </message>
</context>
<context>
    <name>BagcheckProbability</name>
    <message>
        <source>disabled</source>
        <translation>wyłączone</translation>
    </message>
</context>
<context>
    <name>BenchmarkRowWidget</name>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Uruchom</translation>
    </message>
</context>
<context>
    <name>Calendar</name>
    <message>
        <source>Monday</source>
        <translation>Poniedziałek</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Wtorek</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Środa</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Czwartek</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Piątek</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Sobota</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Niedziela</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Pon</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Wt</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Śr</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Czw</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Pt</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sob</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Nd</translation>
    </message>
    <message>
        <source>Mo</source>
        <translation>Pn</translation>
    </message>
    <message>
        <source>Tu</source>
        <translation>Wt</translation>
    </message>
    <message>
        <source>We</source>
        <translation>Śr</translation>
    </message>
    <message>
        <source>Th</source>
        <translation>Cz</translation>
    </message>
    <message>
        <source>Fr</source>
        <translation>Pt</translation>
    </message>
    <message>
        <source>Sa</source>
        <translation>So</translation>
    </message>
    <message>
        <source>Su</source>
        <translation>Nd</translation>
    </message>
    <message>
        <source>Day off</source>
        <translation>Dzień wolny</translation>
    </message>
    <message>
        <source>Rest day</source>
        <translation>Dzień odpoczynku</translation>
    </message>
</context>
<context>
    <name>CalendarLocking</name>
    <message>
        <source>Locked by %1 (admin), %2</source>
        <translation>Zablokowane przez: %1 (administrator), %2</translation>
    </message>
    <message>
        <source>Locked by %1 (responsible), %2</source>
        <translation>Zablokowane przez: %1 (osoba odpowiedzialna), %2</translation>
    </message>
</context>
<context>
    <name>CardHelper</name>
    <message numerus="yes">
        <source>%n hexadecimal digit(s)</source>
        <translation>
            <numerusform>%n cyfra szesnastkowa</numerusform>
            <numerusform>%n cyfry szesnastkowe</numerusform>
            <numerusform>%n cyfr szesnastkowych</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>up to %n digit(s)</source>
        <translation>
            <numerusform>do %n cyfry</numerusform>
            <numerusform>do %n cyfr</numerusform>
            <numerusform>do %n cyfr</numerusform>
        </translation>
    </message>
    <message>
        <source>One decimal number of %1: the card code&apos;s last %2. Example: %3</source>
        <translation>Jedna liczba dziesiętna, %1: ostatnie %2 kodu karty. Przykład: %3</translation>
    </message>
    <message>
        <source>Two decimal numbers separated by a comma: %1 for the card code&apos;s %2 before its last %3, then %4 for those last %3. Example: %5</source>
        <translation>Dwie liczby dziesiętne oddzielone przecinkiem: %1 dla %2 kodu karty przed ostatnimi %3, potem %4 dla tych ostatnich %3. Przykład: %5</translation>
    </message>
</context>
<context>
    <name>CardSpreadsheet</name>
    <message>
        <source>Cards</source>
        <translation>Karty</translation>
    </message>
</context>
<context>
    <name>ClientProgram</name>
    <message>
        <source>%1 is already running; its window was brought forward.</source>
        <translation>%1 już działa; jego okno zostało przeniesione na wierzch.</translation>
    </message>
    <message>
        <source>%1 is ending; it starts again once that has ended.</source>
        <translation>%1 kończy działanie; uruchomi się ponownie, gdy się zakończy.</translation>
    </message>
    <message>
        <source>%1 has not ended; start it again once it has.</source>
        <translation>%1 nie zakończył działania; uruchom go ponownie, gdy się zakończy.</translation>
    </message>
</context>
<context>
    <name>ColumnDelegate: ACU</name>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Numer seryjny</translation>
    </message>
    <message>
        <source>MAC address</source>
        <translation>Adres MAC</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Sprzęt</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Oprogramowanie układowe</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>Adres IP</translation>
    </message>
    <message>
        <source>UDP port</source>
        <translation>Port UDP</translation>
    </message>
    <message>
        <source>Comm. status</source>
        <translation>Stan komunikacji</translation>
    </message>
</context>
<context>
    <name>ColumnDelegate: Card</name>
    <message>
        <source>Card number</source>
        <translation>Numer karty</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Funkcja</translation>
    </message>
    <message>
        <source>Valid to</source>
        <translation>Ważna do</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stan</translation>
    </message>
</context>
<context>
    <name>ColumnDelegate: Door</name>
    <message>
        <source>Door</source>
        <translation>Drzwi</translation>
    </message>
</context>
<context>
    <name>ColumnDelegate: Event</name>
    <message>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Opis</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>Reader</source>
        <translation>Czytnik</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Opens the demonstration installation for this run only.</source>
        <translation>Otwiera instalację demonstracyjną tylko na to uruchomienie.</translation>
    </message>
    <message>
        <source>Logs in once by itself with this name.</source>
        <translation>Loguje się raz samoczynnie pod tą nazwą.</translation>
    </message>
    <message>
        <source>name</source>
        <translation>nazwa</translation>
    </message>
    <message>
        <source>Logs in once by itself with this password.</source>
        <translation>Loguje się raz samoczynnie tym hasłem.</translation>
    </message>
    <message>
        <source>password</source>
        <translation>hasło</translation>
    </message>
    <message>
        <source>Switches to the named recent connection first.</source>
        <translation>Najpierw przełącza na wskazane ostatnie połączenie.</translation>
    </message>
    <message>
        <source>Takes the last log-in name.</source>
        <translation>Przyjmuje ostatnią nazwę logowania.</translation>
    </message>
    <message>
        <source>Switches the thread watcher on.</source>
        <translation>Włącza obserwatora wątków.</translation>
    </message>
    <message>
        <source>Keeps the backend&apos;s cache.</source>
        <translation>Zachowuje pamięć podręczną zaplecza.</translation>
    </message>
    <message>
        <source>Skips the single-instance check.</source>
        <translation>Pomija sprawdzenie pojedynczej instancji.</translation>
    </message>
    <message>
        <source>Adds a second log file of the same kind as the daily one.</source>
        <translation>Dodaje drugi plik dziennika tego samego rodzaju co dzienny.</translation>
    </message>
    <message>
        <source>path</source>
        <translation>ścieżka</translation>
    </message>
    <message>
        <source>Sets every log output&apos;s level: debug, info, warning, error or off. The two log options are read in pairs from the first argument: put them first.</source>
        <translation>Ustawia poziom każdego wyjścia dziennika: debug, info, warning, error lub off. Obie opcje dziennika są czytane parami od pierwszego argumentu: podaj je najpierw.</translation>
    </message>
    <message>
        <source>level</source>
        <translation>poziom</translation>
    </message>
    <message>
        <source>Shows these options, then ends.</source>
        <translation>Pokazuje te opcje, po czym kończy działanie.</translation>
    </message>
    <message>
        <source>Shows the version, then ends.</source>
        <translation>Pokazuje wersję, po czym kończy działanie.</translation>
    </message>
</context>
<context>
    <name>Controllers</name>
    <message>
        <source>Controller has been successfully initialized.</source>
        <translation>Kontroler został pomyślnie zainicjowany.</translation>
    </message>
    <message>
        <source>Initialization failed.</source>
        <translation>Inicjalizacja nie powiodła się.</translation>
    </message>
    <message>
        <source>Controller will not work until initialized.</source>
        <translation>Kontroler nie będzie działał, dopóki nie zostanie zainicjowany.</translation>
    </message>
    <message>
        <source>Initialization</source>
        <translation>Inicjalizacja</translation>
    </message>
    <message>
        <source>Initialization of selected controllers is in progress. Controllers cannot be configured until this process succeeds. If there are failures, you may need to reset and upload the affected controllers.</source>
        <translation>Trwa inicjalizacja wybranych kontrolerów. Do czasu pomyślnego zakończenia tego procesu nie można konfigurować kontrolerów. W przypadku niepowodzeń może być konieczne zresetowanie kontrolerów, których to dotyczy, i ponowne wysłanie do nich danych.</translation>
    </message>
</context>
<context>
    <name>DailyActivitySpreadsheet</name>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Dzień</translation>
    </message>
    <message>
        <source>First passage</source>
        <translation>Pierwsze przejście</translation>
    </message>
    <message>
        <source>Last passage</source>
        <translation>Ostatnie przejście</translation>
    </message>
    <message>
        <source>Passages</source>
        <translation>Przejścia</translation>
    </message>
    <message>
        <source>Time inside</source>
        <translation>Czas wewnątrz</translation>
    </message>
</context>
<context>
    <name>Dashboard</name>
    <message>
        <source>Pending uploads</source>
        <translation>Oczekujące wysyłania</translation>
    </message>
    <message>
        <source>People inside</source>
        <translation>Osoby wewnątrz</translation>
    </message>
    <message>
        <source>People outside</source>
        <translation>Osoby na zewnątrz</translation>
    </message>
    <message>
        <source>Last upload</source>
        <translation>Ostatnie wysyłanie</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>Samouczek</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Alarmy</translation>
    </message>
    <message>
        <source>People inside summary</source>
        <translation>Podsumowanie osób wewnątrz</translation>
    </message>
    <message>
        <source>Expired users</source>
        <translation>Użytkownicy z wygasłą ważnością</translation>
    </message>
    <message>
        <source>Expired cards</source>
        <translation>Wygasłe karty</translation>
    </message>
    <message>
        <source>Software upgrade</source>
        <translation>Aktualizacja oprogramowania</translation>
    </message>
    <message>
        <source>Firmware upgrade</source>
        <translation>Aktualizacja oprogramowania sprzętowego</translation>
    </message>
    <message>
        <source>Database backup error</source>
        <translation>Błąd kopii zapasowej bazy danych</translation>
    </message>
    <message>
        <source>Invalid folders</source>
        <translation>Nieprawidłowe foldery</translation>
    </message>
</context>
<context>
    <name>DataExport</name>
    <message>
        <source>Data File</source>
        <translation>Plik danych</translation>
    </message>
</context>
<context>
    <name>DatabasePathProblem</name>
    <message>
        <source>No database file selected</source>
        <translation>Nie wybrano pliku bazy danych</translation>
    </message>
    <message>
        <source>%1 is a folder, not a database file.</source>
        <translation>%1 jest folderem, a nie plikiem bazy danych.</translation>
    </message>
    <message>
        <source>The database cannot be in the same directory or in a subdirectory relative to the executable</source>
        <translation>Baza danych nie może znajdować się w katalogu programu ani w jego podkatalogu</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written: %2.</source>
        <translation>Nie można zapisywać w folderze %1: %2.</translation>
    </message>
</context>
<context>
    <name>Door name</name>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Kontroler</translation>
    </message>
</context>
<context>
    <name>DoorHelper</name>
    <message>
        <source>open</source>
        <translation>otwarty</translation>
    </message>
    <message>
        <source>closed</source>
        <translation>zamknięty</translation>
    </message>
    <message>
        <source>ACU: </source>
        <translation>Kontroler: </translation>
    </message>
    <message>
        <source>Profile: </source>
        <translation>Profil: </translation>
    </message>
    <message>
        <source> (Replaced with: </source>
        <translation> (Zastąpiony przez: </translation>
    </message>
    <message>
        <source>Relay: </source>
        <translation>Przekaźnik: </translation>
    </message>
    <message>
        <source>Sensor: </source>
        <translation>Czujnik: </translation>
    </message>
    <message>
        <source>Current mode: </source>
        <translation>Bieżący tryb: </translation>
    </message>
</context>
<context>
    <name>Enum: EventCode</name>
    <message>
        <source>Vehicle inspection failed</source>
        <translation>Kontrola pojazdu nie powiodła się</translation>
    </message>
    <message>
        <source>Access granted</source>
        <translation>Dostęp przyznany</translation>
    </message>
    <message>
        <source>Access granted, door open</source>
        <translation>Dostęp przyznany, drzwi otwarte</translation>
    </message>
    <message>
        <source>Unknown card</source>
        <translation>Nieznana karta</translation>
    </message>
    <message>
        <source>Card not valid</source>
        <translation>Karta nieważna</translation>
    </message>
    <message>
        <source>User not valid</source>
        <translation>Użytkownik nieważny</translation>
    </message>
    <message>
        <source>Access refused: door closed</source>
        <translation>Odmowa dostępu: drzwi zamknięte</translation>
    </message>
    <message>
        <source>Access refused: enter only</source>
        <translation>Odmowa dostępu: tylko wejście</translation>
    </message>
    <message>
        <source>Access refused: exit only</source>
        <translation>Odmowa dostępu: tylko wyjście</translation>
    </message>
    <message>
        <source>Access refused: managers only</source>
        <translation>Odmowa dostępu: tylko kierownicy</translation>
    </message>
    <message>
        <source>Access refused: no right at this reader</source>
        <translation>Odmowa dostępu: brak uprawnienia przy tym czytniku</translation>
    </message>
    <message>
        <source>Access refused: outside the time profile</source>
        <translation>Odmowa dostępu: poza profilem czasowym</translation>
    </message>
    <message>
        <source>Access granted, anti-passback warning</source>
        <translation>Dostęp przyznany, ostrzeżenie anti-passback</translation>
    </message>
    <message>
        <source>Access granted, return warning</source>
        <translation>Dostęp przyznany, ostrzeżenie o powrocie</translation>
    </message>
    <message>
        <source>Access granted, picked for a bag check</source>
        <translation>Dostęp przyznany, wybrany do kontroli bagażu</translation>
    </message>
    <message>
        <source>Access refused: anti-passback</source>
        <translation>Odmowa dostępu: anti-passback</translation>
    </message>
    <message>
        <source>Access refused: returned too soon</source>
        <translation>Odmowa dostępu: zbyt wczesny powrót</translation>
    </message>
    <message>
        <source>Invalid PIN</source>
        <translation>Nieprawidłowy PIN</translation>
    </message>
    <message>
        <source>Access refused: another door of the interlock is open</source>
        <translation>Odmowa dostępu: inne drzwi śluzy są otwarte</translation>
    </message>
    <message>
        <source>Multicard: waiting for the other cards</source>
        <translation>Wiele kart: oczekiwanie na pozostałe karty</translation>
    </message>
    <message>
        <source>Access refused: not in the multicard rule</source>
        <translation>Odmowa dostępu: brak w regule wielu kart</translation>
    </message>
    <message>
        <source>Picked for an inspection: waiting for its signal</source>
        <translation>Wybrany do inspekcji: oczekiwanie na jej sygnał</translation>
    </message>
    <message>
        <source>Access refused: a bag check is in progress</source>
        <translation>Odmowa dostępu: trwa kontrola bagażu</translation>
    </message>
    <message>
        <source>Bag check released</source>
        <translation>Kontrola bagażu zwolniona</translation>
    </message>
    <message>
        <source>Bag check timed out</source>
        <translation>Upłynął czas kontroli bagażu</translation>
    </message>
    <message>
        <source>Bag check failed</source>
        <translation>Kontrola bagażu nieudana</translation>
    </message>
    <message>
        <source>Door opened</source>
        <translation>Otwarcie drzwi</translation>
    </message>
    <message>
        <source>Door closed</source>
        <translation>Zamknięcie drzwi</translation>
    </message>
    <message>
        <source>Door forced open</source>
        <translation>Drzwi otwarte siłą</translation>
    </message>
    <message>
        <source>Door held open</source>
        <translation>Drzwi przytrzymane otwarte</translation>
    </message>
    <message>
        <source>Controller tampered</source>
        <translation>Sabotaż kontrolera</translation>
    </message>
    <message>
        <source>AUX input 1 activated</source>
        <translation>Wejście AUX 1 aktywowane</translation>
    </message>
    <message>
        <source>AUX input 1 deactivated</source>
        <translation>Wejście AUX 1 dezaktywowane</translation>
    </message>
    <message>
        <source>AUX input 2 activated</source>
        <translation>Wejście AUX 2 aktywowane</translation>
    </message>
    <message>
        <source>AUX input 2 deactivated</source>
        <translation>Wejście AUX 2 dezaktywowane</translation>
    </message>
    <message>
        <source>Opened remotely</source>
        <translation>Zdalne otwarcie</translation>
    </message>
    <message>
        <source>Turned inwards remotely</source>
        <translation>Zdalny obrót do wewnątrz</translation>
    </message>
    <message>
        <source>Turned outwards remotely</source>
        <translation>Zdalny obrót na zewnątrz</translation>
    </message>
    <message>
        <source>Closed remotely</source>
        <translation>Zdalne zamknięcie</translation>
    </message>
    <message>
        <source>Kept open remotely</source>
        <translation>Zdalnie utrzymywane otwarte</translation>
    </message>
    <message>
        <source>Kept closed remotely</source>
        <translation>Zdalnie utrzymywane zamknięte</translation>
    </message>
    <message>
        <source>Door profile in use again</source>
        <translation>Profil drzwi ponownie w użyciu</translation>
    </message>
    <message>
        <source>Masterlock activated</source>
        <translation>Masterlock aktywowany</translation>
    </message>
    <message>
        <source>Masterlock deactivated</source>
        <translation>Masterlock dezaktywowany</translation>
    </message>
    <message>
        <source>Stress test event</source>
        <translation>Zdarzenie testu obciążeniowego</translation>
    </message>
    <message>
        <source>Threatcode: door opened</source>
        <translation>Kod zagrożenia: otwarcie drzwi</translation>
    </message>
    <message>
        <source>Supercode: door opened</source>
        <translation>Superkod: otwarcie drzwi</translation>
    </message>
    <message>
        <source>Supercode refused: door not in normal mode</source>
        <translation>Superkod odrzucony: drzwi nie są w trybie normalnym</translation>
    </message>
</context>
<context>
    <name>Enum: ReaderMode</name>
    <message>
        <source>Card</source>
        <translation>Karta</translation>
    </message>
    <message>
        <source>Fingerprint</source>
        <translation>Odcisk palca</translation>
    </message>
</context>
<context>
    <name>Enum: ScheduledTaskUnit</name>
    <message>
        <source>Seconds</source>
        <translation>Sekundy</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuty</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Godziny</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Dni</translation>
    </message>
    <message>
        <source>Weeks</source>
        <translation>Tygodnie</translation>
    </message>
    <message>
        <source>Months</source>
        <translation>Miesiące</translation>
    </message>
    <message>
        <source>Years</source>
        <translation>Lata</translation>
    </message>
    <message>
        <source>Selected days</source>
        <translation>Wybrane dni</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Wyłączone</translation>
    </message>
</context>
<context>
    <name>Event category</name>
    <message>
        <source>System events</source>
        <translation>Zdarzenia systemowe</translation>
    </message>
    <message>
        <source>Error events</source>
        <translation>Zdarzenia błędów</translation>
    </message>
    <message>
        <source>Anti-passback</source>
        <translation>Anti-passback</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Alarmy</translation>
    </message>
    <message>
        <source>Open/close events</source>
        <translation>Zdarzenia otwarcia/zamknięcia</translation>
    </message>
    <message>
        <source>Door events</source>
        <translation>Zdarzenia drzwi</translation>
    </message>
    <message>
        <source>External I/O events</source>
        <translation>Zdarzenia zewnętrznych wejść/wyjść</translation>
    </message>
</context>
<context>
    <name>EventSpreadsheet</name>
    <message>
        <source>Events</source>
        <translation>Zdarzenia</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numer</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Zdarzenie</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>Card number</source>
        <translation>Numer karty</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>Drzwi</translation>
    </message>
    <message>
        <source>Reader</source>
        <translation>Czytnik</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Kontroler</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Access group</source>
        <translation>Grupa dostępu</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Dział</translation>
    </message>
    <message>
        <source>Guest type</source>
        <translation>Typ gościa</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Alarm</translation>
    </message>
</context>
<context>
    <name>ImportExportColumns</name>
    <message>
        <source>Initial location</source>
        <translation>Położenie początkowe</translation>
    </message>
    <message>
        <source>Last location</source>
        <translation>Ostatnia lokalizacja</translation>
    </message>
</context>
<context>
    <name>ImportExportErrorCodes</name>
    <message>
        <source>Success</source>
        <translation>Powodzenie</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Nieznany błąd</translation>
    </message>
    <message>
        <source>Data format is invalid</source>
        <translation>Nieprawidłowy format danych</translation>
    </message>
    <message>
        <source>No column to match with existing entities</source>
        <translation>Brak kolumny do dopasowania do istniejących obiektów</translation>
    </message>
    <message>
        <source>There are entities whose identifiers are not found in the database.</source>
        <translation>Istnieją obiekty, których identyfikatorów nie znaleziono w bazie danych.</translation>
    </message>
    <message>
        <source>There are incompatible columns.</source>
        <translation>Istnieją niezgodne kolumny.</translation>
    </message>
    <message>
        <source>There is no end of document</source>
        <translation>Brak końca dokumentu</translation>
    </message>
    <message>
        <source>There is an item that would be created twice</source>
        <translation>Istnieje element, który zostałby utworzony dwukrotnie</translation>
    </message>
    <message>
        <source>There is a column that should be appear only once</source>
        <translation>Istnieje kolumna, która powinna występować tylko raz</translation>
    </message>
    <message>
        <source>A mandatory column not found.</source>
        <translation>Nie znaleziono wymaganej kolumny.</translation>
    </message>
    <message>
        <source>There is an e-mail address that would be used twice</source>
        <translation>Istnieje adres e-mail, który zostałby użyty dwukrotnie</translation>
    </message>
    <message>
        <source>There is an external id that would be used twice</source>
        <translation>Istnieje identyfikator zewnętrzny, który zostałby użyty dwukrotnie</translation>
    </message>
</context>
<context>
    <name>ImportExportHelper</name>
    <message>
        <source>Save document</source>
        <translation>Zapisz dokument</translation>
    </message>
    <message>
        <source>Export: %1</source>
        <translation>Eksport: %1</translation>
    </message>
    <message>
        <source>Use the document icon to open the exported file</source>
        <translation>Użyj ikony dokumentu, aby otworzyć wyeksportowany plik</translation>
    </message>
    <message>
        <source>The task did not finish properly, please try again!</source>
        <translation>Zadanie nie zakończyło się poprawnie, spróbuj ponownie!</translation>
    </message>
    <message>
        <source>Report is being generated.</source>
        <translation>Trwa generowanie raportu.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Unable to open the selected file. Try another location or file.</source>
        <translation>Nie można otworzyć wybranego pliku. Spróbuj innej lokalizacji lub pliku.</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>Report exported succesfully!
Do you wish to open the file or its location?</source>
        <translation>Raport został pomyślnie wyeksportowany!
Czy chcesz otworzyć plik lub jego lokalizację?</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Otwórz plik</translation>
    </message>
    <message>
        <source>Open file location</source>
        <translation>Otwórz lokalizację pliku</translation>
    </message>
    <message>
        <source>Can&apos;t find the end of the document.</source>
        <translation>Nie można znaleźć końca dokumentu.</translation>
    </message>
    <message>
        <source>There are duplicated items in the document. 
Please check the id column:%1</source>
        <translation>W dokumencie występują zduplikowane elementy. 
Sprawdź kolumnę identyfikatora:%1</translation>
    </message>
    <message>
        <source>There are duplicated columns in the document.</source>
        <translation>W dokumencie występują zduplikowane kolumny.</translation>
    </message>
    <message>
        <source>There are more than one identifier%1 columns.</source>
        <translation>W dokumencie jest więcej niż jedna kolumna identyfikatora%1.</translation>
    </message>
    <message>
        <source>Invalid data in some cells: </source>
        <translation>Nieprawidłowe dane w niektórych komórkach: </translation>
    </message>
    <message>
        <source>There are duplicated items in the document. 
Please check the e-mail column!</source>
        <translation>W dokumencie występują zduplikowane elementy. 
Sprawdź kolumnę adresu e-mail!</translation>
    </message>
    <message>
        <source>There are duplicated items in the document. 
Please check the external id column!</source>
        <translation>W dokumencie występują zduplikowane elementy. 
Sprawdź kolumnę identyfikatora zewnętrznego!</translation>
    </message>
    <message>
        <source>Import error</source>
        <translation>Błąd importu</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Błąd: %1</translation>
    </message>
    <message>
        <source>There are some (%1) lines in the import file with and identifier %2 that does not exists in the database. Some of the faulty cells:

</source>
        <translation>Plik importu zawiera wiersze (%1), których identyfikator %2 nie istnieje w bazie danych. Niektóre błędne komórki:

</translation>
    </message>
    <message>
        <source>Are you sure you wanted to create these entities instead of updating them?</source>
        <translation>Czy na pewno chcesz utworzyć te obiekty zamiast je zaktualizować?</translation>
    </message>
    <message>
        <source>Import warning</source>
        <translation>Ostrzeżenie importu</translation>
    </message>
    <message>
        <source>No one will be updated.</source>
        <translation>Żaden obiekt nie zostanie zaktualizowany.</translation>
    </message>
    <message>
        <source>1 entity will be updated</source>
        <translation>1 obiekt zostanie zaktualizowany</translation>
    </message>
    <message>
        <source>%1 entities will be updated</source>
        <translation>Obiekty do zaktualizowania: %1</translation>
    </message>
    <message>
        <source>No one will be created.</source>
        <translation>Żaden obiekt nie zostanie utworzony.</translation>
    </message>
    <message>
        <source>1 entity will be created</source>
        <translation>1 obiekt zostanie utworzony</translation>
    </message>
    <message>
        <source>%1 entities will be created</source>
        <translation>Obiekty do utworzenia: %1</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Can&apos;t detect language. Please set it manually and try again.</source>
        <translation>Nie można wykryć języka. Ustaw go ręcznie i spróbuj ponownie.</translation>
    </message>
    <message>
        <source>Language of the document doesn&apos;t match selected language. Continue anyway?</source>
        <translation>Język dokumentu nie odpowiada wybranemu językowi. Czy mimo to kontynuować?</translation>
    </message>
    <message>
        <source>(unknown)</source>
        <translation>(nieznana)</translation>
    </message>
    <message>
        <source>(all cell)</source>
        <translation>(wszystkie komórki)</translation>
    </message>
    <message>
        <source>(column)</source>
        <translation>(kolumna)</translation>
    </message>
    <message>
        <source>(row)</source>
        <translation>(wiersz)</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB.</source>
        <translation>Plik jest większy niż %1 MB.</translation>
    </message>
</context>
<context>
    <name>LPR</name>
    <message>
        <source>Recognition failed</source>
        <translation>Rozpoznanie nie powiodło się</translation>
    </message>
    <message>
        <source>Recognized: %1</source>
        <translation>Rozpoznano: %1</translation>
    </message>
</context>
<context>
    <name>LoginDialog</name>
    <message>
        <source>Your token was sent to your email address.</source>
        <translation>Token został wysłany na Twój adres e-mail.</translation>
    </message>
    <message>
        <source>Password changed succesfully</source>
        <translation>Hasło zostało pomyślnie zmienione</translation>
    </message>
    <message>
        <source>Unable to send e-mail. Password has not been changed.</source>
        <translation>Nie można wysłać wiadomości e-mail. Hasło nie zostało zmienione.</translation>
    </message>
    <message>
        <source>Could not connect to server</source>
        <translation>Nie można połączyć się z serwerem</translation>
    </message>
    <message>
        <source>Authentication error</source>
        <translation>Błąd uwierzytelniania</translation>
    </message>
    <message>
        <source>Invalid username or e-mail</source>
        <translation>Nieprawidłowa nazwa użytkownika lub adres e-mail</translation>
    </message>
    <message>
        <source>Unidentified error, e-mail not sent</source>
        <translation>Nieznany błąd, wiadomość e-mail nie została wysłana</translation>
    </message>
    <message>
        <source>Invalid username</source>
        <translation>Nieprawidłowa nazwa użytkownika</translation>
    </message>
    <message>
        <source>The given token expired</source>
        <translation>Podany token wygasł</translation>
    </message>
    <message>
        <source>The given token not found</source>
        <translation>Nie znaleziono podanego tokenu</translation>
    </message>
    <message>
        <source>The given passwords do not match</source>
        <translation>Podane hasła nie są zgodne</translation>
    </message>
    <message>
        <source>Unknown error.</source>
        <translation>Nieznany błąd.</translation>
    </message>
    <message>
        <source>Change database</source>
        <translation>Zmień bazę danych</translation>
    </message>
    <message>
        <source>Recently used databases</source>
        <translation>Ostatnio używane bazy danych</translation>
    </message>
    <message>
        <source>version</source>
        <translation>wersja</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Language changed</source>
        <translation>Zmieniono język</translation>
    </message>
    <message>
        <source>Please log out and log in again to change language.</source>
        <translation>Aby zmienić język, wyloguj się i zaloguj ponownie.</translation>
    </message>
</context>
<context>
    <name>MenuRegistry</name>
    <message>
        <source>No access</source>
        <translation>Brak dostępu</translation>
    </message>
    <message>
        <source>Restricted access</source>
        <translation>Ograniczony dostęp</translation>
    </message>
    <message>
        <source>Full access</source>
        <translation>Pełny dostęp</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>Monitorowanie</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Użytkownicy</translation>
    </message>
    <message>
        <source>Access control</source>
        <translation>Kontrola dostępu</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Wysyłanie</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomoc</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Pulpit</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>Podgląd na żywo</translation>
    </message>
    <message>
        <source>Doors and maps</source>
        <translation>Drzwi i mapy</translation>
    </message>
    <message>
        <source>Event list</source>
        <translation>Lista zdarzeń</translation>
    </message>
    <message>
        <source>System settings</source>
        <translation>Ustawienia systemu</translation>
    </message>
    <message>
        <source>Controllers</source>
        <translation>Kontrolery</translation>
    </message>
    <message>
        <source>Operators</source>
        <translation>Operatorzy</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Baza danych</translation>
    </message>
    <message>
        <source>Users and departments</source>
        <translation>Użytkownicy i działy</translation>
    </message>
    <message>
        <source>Card list</source>
        <translation>Lista kart</translation>
    </message>
    <message>
        <source>Access groups</source>
        <translation>Grupy dostępu</translation>
    </message>
    <message>
        <source>Time profiles</source>
        <translation>Profile czasowe</translation>
    </message>
    <message>
        <source>Access privileges</source>
        <translation>Uprawnienia dostępu</translation>
    </message>
    <message>
        <source>Access map</source>
        <translation>Mapa dostępu</translation>
    </message>
    <message>
        <source>Door profiles</source>
        <translation>Profile drzwi</translation>
    </message>
    <message>
        <source>Interlock</source>
        <translation>Śluza</translation>
    </message>
    <message>
        <source>Anti-passback</source>
        <translation>Anti-passback</translation>
    </message>
    <message>
        <source>Upload history</source>
        <translation>Historia wysyłania</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Instrukcja</translation>
    </message>
    <message>
        <source>Software upgrade</source>
        <translation>Aktualizacja oprogramowania</translation>
    </message>
    <message>
        <source>About</source>
        <translation>O programie</translation>
    </message>
    <message>
        <source>Worktime</source>
        <translation>Czas pracy</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalendarz</translation>
    </message>
    <message>
        <source>Worktime profiles</source>
        <translation>Profile czasu pracy</translation>
    </message>
    <message>
        <source>Basic reports</source>
        <translation>Raporty podstawowe</translation>
    </message>
    <message>
        <source>Activity codes</source>
        <translation>Kody aktywności</translation>
    </message>
</context>
<context>
    <name>MulticardDetailsView</name>
    <message>
        <source>Please select a location from the list</source>
        <translation>Wybierz lokalizację z listy</translation>
    </message>
    <message>
        <source>No multicard is configured on the selected location.</source>
        <translation>W wybranej lokalizacji nie skonfigurowano wielu kart.</translation>
    </message>
    <message>
        <source>Click the button above to set it up.</source>
        <translation>Kliknij przycisk powyżej, aby to skonfigurować.</translation>
    </message>
</context>
<context>
    <name>NameDisplayFormat</name>
    <message>
        <source>Firstname Lastname</source>
        <translation>Imię Nazwisko</translation>
    </message>
    <message>
        <source>Firstname L.</source>
        <translation>Imię N.</translation>
    </message>
    <message>
        <source>F. Lastname</source>
        <translation>I. Nazwisko</translation>
    </message>
    <message>
        <source>Lastname Firstname</source>
        <translation>Nazwisko Imię</translation>
    </message>
    <message>
        <source>Lastname, Firstname</source>
        <translation>Nazwisko, Imię</translation>
    </message>
    <message>
        <source>Lastname</source>
        <translation>Nazwisko</translation>
    </message>
</context>
<context>
    <name>OperatorGroups</name>
    <message>
        <source>[Administrators]</source>
        <translation>[Administratorzy]</translation>
    </message>
</context>
<context>
    <name>OperatorSpreadsheet</name>
    <message>
        <source>Username</source>
        <translation>Nazwa użytkownika</translation>
    </message>
    <message>
        <source>Full name</source>
        <translation>Imię i nazwisko</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupa</translation>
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
        <translation>Identyfikator zewnętrzny</translation>
    </message>
    <message>
        <source>LDAP identifier</source>
        <translation>Identyfikator LDAP</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <source>Must change password</source>
        <translation>Musi zmienić hasło</translation>
    </message>
    <message>
        <source>Operators</source>
        <translation>Operatorzy</translation>
    </message>
</context>
<context>
    <name>Overtime</name>
    <message>
        <source>Unspecified overtime</source>
        <translation>Nieokreślone nadgodziny</translation>
    </message>
</context>
<context>
    <name>OvertimeScheduleInfo</name>
    <message>
        <source>Scheduled overtime at %1 - %2</source>
        <translation>Zaplanowane nadgodziny: %1 - %2</translation>
    </message>
    <message>
        <source> (Invalid)</source>
        <translation> (Nieprawidłowe)</translation>
    </message>
    <message>
        <source>Scheduled %1 minutes of overtime before work</source>
        <translation>Zaplanowane nadgodziny: %1 min przed pracą</translation>
    </message>
    <message>
        <source>Scheduled %1 minutes of overtime after work</source>
        <translation>Zaplanowane nadgodziny: %1 min po pracy</translation>
    </message>
    <message>
        <source>Scheduled %1 minutes of overtime</source>
        <translation>Zaplanowane nadgodziny: %1 min</translation>
    </message>
</context>
<context>
    <name>PathStringMacros</name>
    <message>
        <source>The subject date of the report</source>
        <translation>Data, której dotyczy raport</translation>
    </message>
    <message>
        <source>The subject year of the report</source>
        <translation>Rok, którego dotyczy raport</translation>
    </message>
    <message>
        <source>The subject month of the report</source>
        <translation>Miesiąc, którego dotyczy raport</translation>
    </message>
    <message>
        <source>The subject day of the report</source>
        <translation>Dzień, którego dotyczy raport</translation>
    </message>
    <message>
        <source>The name of the subject user</source>
        <translation>Nazwa użytkownika, którego dotyczy raport</translation>
    </message>
    <message>
        <source>Date of the report&apos;s creation</source>
        <translation>Data utworzenia raportu</translation>
    </message>
    <message>
        <source>The prefix of the NexonBer file</source>
        <translation>Przedrostek pliku NexonBer</translation>
    </message>
    <message>
        <source>The name of the AbacusBer file</source>
        <translation>Nazwa pliku AbacusBer</translation>
    </message>
</context>
<context>
    <name>PublishCardDialog</name>
    <message>
        <source>Save and continue</source>
        <translation>Zapisz i kontynuuj</translation>
    </message>
    <message>
        <source>User selection</source>
        <translation>Wybór użytkownika</translation>
    </message>
    <message>
        <source>Visitor selection</source>
        <translation>Wybór gościa</translation>
    </message>
    <message>
        <source>No users</source>
        <translation>Brak użytkowników</translation>
    </message>
    <message>
        <source>There are no users. Temporary cards are only available for existing normal users.</source>
        <translation>Brak użytkowników. Karty tymczasowe są dostępne tylko dla istniejących zwykłych użytkowników.</translation>
    </message>
    <message>
        <source>Select a user to publish cards</source>
        <translation>Wybierz użytkownika, aby wydać karty</translation>
    </message>
    <message>
        <source>PIN hidden</source>
        <translation>PIN ukryty</translation>
    </message>
    <message>
        <source>(Unassigned)</source>
        <translation>(Brak przypisania)</translation>
    </message>
    <message>
        <source>%1/%2</source>
        <translation>%1/%2</translation>
    </message>
    <message>
        <source>PIN must contain 4-8 digits.</source>
        <translation>PIN musi zawierać od 4 do 8 cyfr.</translation>
    </message>
</context>
<context>
    <name>PublishCardDialogBase</name>
    <message>
        <source>Select the user whom you want to add a temporary card.
The form fills automatically with the person&apos;s data.</source>
        <translation>Wybierz użytkownika, któremu chcesz dodać kartę tymczasową.
Formularz zostanie automatycznie wypełniony danymi tej osoby.</translation>
    </message>
    <message>
        <source>Select a registered guest.
The form fills automatically with the person&apos;s data.</source>
        <translation>Wybierz zarejestrowanego gościa.
Formularz zostanie automatycznie wypełniony danymi tej osoby.</translation>
    </message>
    <message>
        <source>If this is checked, the changes will automatically upload on save.</source>
        <translation>Jeśli ta opcja jest zaznaczona, zmiany zostaną automatycznie przesłane przy zapisie.</translation>
    </message>
    <message>
        <source>No guest types defined</source>
        <translation>Nie zdefiniowano typów gości</translation>
    </message>
    <message>
        <source>The QR code is use for enter doors with appropriate readers. The QR code is sent via the welcome email.
If a card already added then the QR code will be generated from that card.
If no card is added then a random card will be generated until then a placeholder card appears where the validity can be set.</source>
        <translation>Kod QR służy do przechodzenia przez drzwi wyposażone w odpowiednie czytniki. Kod QR jest wysyłany w wiadomości powitalnej.
Jeśli karta została już dodana, kod QR zostanie wygenerowany na podstawie tej karty.
Jeśli nie dodano żadnej karty, zostanie wygenerowana losowa karta; do tego czasu wyświetlana jest karta pomocnicza, dla której można ustawić ważność.</translation>
    </message>
    <message>
        <source>No cards to replace yet. Temporary cards are only available as replacement cards.</source>
        <translation>Brak jeszcze kart do zastąpienia. Karty tymczasowe są dostępne tylko jako karty zastępcze.</translation>
    </message>
    <message>
        <source>User must have a name between 2 and 50 characters.</source>
        <translation>Użytkownik musi mieć nazwę o długości od 2 do 50 znaków.</translation>
    </message>
    <message>
        <source>User must have a displayname between 3 and 50 characters.</source>
        <translation>Użytkownik musi mieć wyświetlaną nazwę o długości od 3 do 50 znaków.</translation>
    </message>
    <message>
        <source>Invalid character(s) in license plate number</source>
        <translation>Nieprawidłowe znaki w numerze rejestracyjnym</translation>
    </message>
    <message>
        <source>License plate number must contain at least three characters</source>
        <translation>Numer rejestracyjny musi zawierać co najmniej trzy znaki</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The door is bistable</source>
        <translation>Drzwi są bistabilne</translation>
    </message>
    <message>
        <source>Has active anti-passback configuration</source>
        <translation>Ma aktywną konfigurację anti-passback</translation>
    </message>
    <message>
        <source>Has multicard configuration</source>
        <translation>Ma konfigurację wielu kart</translation>
    </message>
    <message>
        <source>Has interlock configuration</source>
        <translation>Ma konfigurację śluzy</translation>
    </message>
    <message>
        <source>Has masterlock configuration</source>
        <translation>Ma konfigurację masterlock</translation>
    </message>
    <message>
        <source>Has parking configuration</source>
        <translation>Ma konfigurację parkingu</translation>
    </message>
    <message>
        <source>Has headcount configuration</source>
        <translation>Ma konfigurację limitu osób</translation>
    </message>
    <message>
        <source>Has random checking configuration</source>
        <translation>Ma konfigurację losowej kontroli</translation>
    </message>
    <message>
        <source>Has disabled random checking configuration</source>
        <translation>Ma wyłączoną konfigurację losowej kontroli</translation>
    </message>
    <message>
        <source>Open image</source>
        <translation>Otwórz obraz</translation>
    </message>
    <message>
        <source>Images (*.jpg *.jpeg *.png *.bmp)</source>
        <translation>Obrazy (*.jpg *.jpeg *.png *.bmp)</translation>
    </message>
    <message>
        <source>Image viewer</source>
        <translation>Przeglądarka obrazów</translation>
    </message>
    <message>
        <source>Cannot load %1.</source>
        <translation>Nie można wczytać %1.</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Proszę czekać...</translation>
    </message>
    <message>
        <source>Operator settings</source>
        <translation>Ustawienia operatora</translation>
    </message>
    <message>
        <source>temporarily disabled</source>
        <translation>tymczasowo wyłączone</translation>
    </message>
    <message>
        <source>(Export) %1</source>
        <translation>(Eksport) %1</translation>
    </message>
    <message>
        <source>%1 (%2 stops)</source>
        <translation>%1 (przystanki: %2)</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>wyłączone</translation>
    </message>
    <message>
        <source>One shift</source>
        <translation>Jedna zmiana</translation>
    </message>
    <message>
        <source>Multiple shifts (%1)</source>
        <translation>Wiele zmian (%1)</translation>
    </message>
    <message>
        <source>%1 [W:%2 R:%3]</source>
        <comment>WorktimeProfilesDelegate</comment>
        <translation>%1 [P:%2 W:%3]</translation>
    </message>
    <message>
        <source>[Deleted] </source>
        <translation>[Usunięty] </translation>
    </message>
    <message>
        <source> [Deleted]</source>
        <translation> [Usunięty]</translation>
    </message>
    <message>
        <source>%1 (Disabled)</source>
        <translation>%1 (Wyłączony)</translation>
    </message>
    <message>
        <source>(Not provided yet)</source>
        <translation>(Jeszcze nie podano)</translation>
    </message>
    <message>
        <source>(Invalid)</source>
        <translation>(Nieprawidłowy)</translation>
    </message>
    <message>
        <source>Fingerprint</source>
        <translation>Odcisk palca</translation>
    </message>
    <message>
        <source>No kind</source>
        <translation>Brak rodzaju</translation>
    </message>
    <message>
        <source>No function</source>
        <translation>Brak funkcji</translation>
    </message>
    <message>
        <source>Added</source>
        <translation>Dodano</translation>
    </message>
    <message>
        <source>Existing</source>
        <translation>Istniejący</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Tak</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>(Exit) Reader</source>
        <translation>Czytnik (wyjściowy)</translation>
    </message>
    <message>
        <source>(Entrance) Reader</source>
        <translation>Czytnik (wejściowy)</translation>
    </message>
    <message>
        <source>Reader</source>
        <translation>Czytnik</translation>
    </message>
    <message>
        <source>(Controlled)</source>
        <translation>(Sterowany)</translation>
    </message>
    <message>
        <source>(unlimited)</source>
        <translation>(bez ograniczeń)</translation>
    </message>
    <message>
        <source>Upload queued</source>
        <translation>Wysyłanie w kolejce</translation>
    </message>
    <message>
        <source>Another upload process is running. Modified users and cards will be uploaded as soon as all previous uploads finished.</source>
        <translation>Trwa inny proces wysyłania. Zmienione dane użytkowników i kart zostaną wysłane, gdy tylko zakończą się wszystkie wcześniejsze wysyłania.</translation>
    </message>
    <message>
        <source>Upload failed</source>
        <translation>Wysyłanie nie powiodło się</translation>
    </message>
    <message>
        <source>Last upload was unsuccessful. Modified users and cards may have their previous access privileges (if there were any) until a manually started upload fixes this issue.</source>
        <translation>Ostatnie wysyłanie nie powiodło się. Zmienieni użytkownicy i karty mogą mieć dotychczasowe uprawnienia dostępu (jeśli jakieś mieli), dopóki ręcznie uruchomione wysyłanie nie rozwiąże tego problemu.</translation>
    </message>
    <message>
        <source>%1 - Controller datasheet</source>
        <translation>%1 - Arkusz danych kontrolera</translation>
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
        <translation>(Nieobsługiwany typ rejestratora)</translation>
    </message>
    <message>
        <source>Card issue</source>
        <translation>Problem z kartą</translation>
    </message>
    <message>
        <source>The card is already assigned to %1.</source>
        <translation>Karta jest już przypisana do użytkownika %1.</translation>
    </message>
    <message>
        <source>The card is already assigned to %1. It can only be removed from its owner in the User editor dialog.</source>
        <translation>Karta jest już przypisana do użytkownika %1. Można ją odebrać właścicielowi tylko w oknie edycji użytkownika.</translation>
    </message>
    <message>
        <source>The card is already assigned to %1. Continue?</source>
        <translation>Karta jest już przypisana do użytkownika %1. Kontynuować?</translation>
    </message>
    <message>
        <source>The card is already used as an Emergency card.</source>
        <translation>Karta jest już używana jako karta alarmowa.</translation>
    </message>
    <message>
        <source>The card is already used as a Disaster card.</source>
        <translation>Karta jest już używana jako karta awaryjna.</translation>
    </message>
    <message>
        <source>The card is already assigned to %1. It can not be used as an emergency card. Please delete it first.</source>
        <translation>Karta jest już przypisana do użytkownika %1. Nie można jej użyć jako karty alarmowej. Najpierw ją usuń.</translation>
    </message>
    <message>
        <source>The card is already used as a special card.</source>
        <translation>Karta jest już używana jako karta specjalna.</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1 min</translation>
    </message>
    <message>
        <source>5 mins</source>
        <translation>5 min</translation>
    </message>
    <message>
        <source>10 mins</source>
        <translation>10 min</translation>
    </message>
    <message>
        <source>15 mins</source>
        <translation>15 min</translation>
    </message>
    <message>
        <source>20 mins</source>
        <translation>20 min</translation>
    </message>
    <message>
        <source>30 mins</source>
        <translation>30 min</translation>
    </message>
    <message>
        <source>1 hours</source>
        <translation>1 godz.</translation>
    </message>
    <message>
        <source>Always round down</source>
        <translation>Zawsze zaokrąglaj w dół</translation>
    </message>
    <message>
        <source>Round up from %1 mins</source>
        <translation>Zaokrąglaj w górę od %1 min</translation>
    </message>
    <message>
        <source>Always round up</source>
        <translation>Zawsze zaokrąglaj w górę</translation>
    </message>
    <message>
        <source>Remote close</source>
        <translation>Zdalne zamknięcie</translation>
    </message>
    <message>
        <source>Remote open</source>
        <translation>Zdalne otwarcie</translation>
    </message>
    <message>
        <source>Remote turn inwards</source>
        <translation>Zdalny obrót do wewnątrz</translation>
    </message>
    <message>
        <source>Remote turn outwards</source>
        <translation>Zdalny obrót na zewnątrz</translation>
    </message>
    <message>
        <source>Show on map</source>
        <translation>Pokaż na mapie</translation>
    </message>
    <message>
        <source>Door datasheet</source>
        <translation>Arkusz danych drzwi</translation>
    </message>
    <message>
        <source>Rename door</source>
        <translation>Zmień nazwę drzwi</translation>
    </message>
    <message>
        <source>Activate masterlock</source>
        <translation>Aktywuj masterlock</translation>
    </message>
    <message>
        <source>Deactivate masterlock</source>
        <translation>Dezaktywuj masterlock</translation>
    </message>
    <message>
        <source>Activate masterlock inwards</source>
        <translation>Aktywuj masterlock na wejściu</translation>
    </message>
    <message>
        <source>Activate masterlock outwards</source>
        <translation>Aktywuj masterlock na wyjściu</translation>
    </message>
    <message>
        <source>Deactivate masterlock inwards</source>
        <translation>Dezaktywuj masterlock na wejściu</translation>
    </message>
    <message>
        <source>Deactivate masterlock outwards</source>
        <translation>Dezaktywuj masterlock na wyjściu</translation>
    </message>
    <message>
        <source>Remote block In reader</source>
        <translation>Zdalnie zablokuj czytnik wejściowy</translation>
    </message>
    <message>
        <source>Remote block Out reader</source>
        <translation>Zdalnie zablokuj czytnik wyjściowy</translation>
    </message>
    <message>
        <source>Remote unblock In reader</source>
        <translation>Zdalnie odblokuj czytnik wejściowy</translation>
    </message>
    <message>
        <source>Remote unblock Out reader</source>
        <translation>Zdalnie odblokuj czytnik wyjściowy</translation>
    </message>
    <message>
        <source>Release random checking on In reader</source>
        <translation>Zwolnij losową kontrolę na czytniku wejściowym</translation>
    </message>
    <message>
        <source>Release random checking on Out reader</source>
        <translation>Zwolnij losową kontrolę na czytniku wyjściowym</translation>
    </message>
    <message>
        <source>Close permanently</source>
        <translation>Zamknij na stałe</translation>
    </message>
    <message>
        <source>Open permanently</source>
        <translation>Otwórz na stałe</translation>
    </message>
    <message>
        <source>Use door profile</source>
        <translation>Użyj profilu drzwi</translation>
    </message>
    <message>
        <source>Dismiss alerts</source>
        <translation>Odrzuć alarmy</translation>
    </message>
    <message>
        <source>%1 - Door datasheet</source>
        <translation>%1 - Arkusz danych drzwi</translation>
    </message>
    <message>
        <source>%1 - User datasheet</source>
        <translation>%1 - Arkusz danych użytkownika</translation>
    </message>
    <message>
        <source>Not implemented</source>
        <translation>Nie zaimplementowano</translation>
    </message>
    <message>
        <source>This is not implemented yet %1</source>
        <translation>Ta funkcja nie jest jeszcze zaimplementowana %1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>This will overwrite every responsible user. Continue?</source>
        <translation>Spowoduje to nadpisanie wszystkich osób odpowiedzialnych. Kontynuować?</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>Podgląd na żywo</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Styczeń</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Luty</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Marzec</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Kwiecień</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Maj</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Czerwiec</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Lipiec</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Sierpień</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Wrzesień</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Październik</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Listopad</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Grudzień</translation>
    </message>
    <message>
        <source>Worktime</source>
        <translation>Czas pracy</translation>
    </message>
    <message>
        <source>Overtime</source>
        <translation>Nadgodziny</translation>
    </message>
    <message>
        <source>Paid break</source>
        <translation>Płatna przerwa</translation>
    </message>
    <message>
        <source>Break</source>
        <translation>Przerwa</translation>
    </message>
    <message>
        <source>Core time violation</source>
        <translation>Naruszenie czasu obowiązkowej obecności</translation>
    </message>
    <message>
        <source>Late arrival</source>
        <translation>Spóźnienie</translation>
    </message>
    <message>
        <source>Early leave</source>
        <translation>Wcześniejsze wyjście</translation>
    </message>
    <message>
        <source>Unaccounted activity</source>
        <translation>Nierozliczona czynność</translation>
    </message>
    <message>
        <source>Unauthorized break</source>
        <translation>Nieautoryzowana przerwa</translation>
    </message>
    <message>
        <source>Fix break</source>
        <translation>Stała przerwa</translation>
    </message>
    <message>
        <source>Time limit</source>
        <translation>Limit czasu</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Teraz</translation>
    </message>
    <message>
        <source>Unaccounted overtime</source>
        <translation>Nierozliczone nadgodziny</translation>
    </message>
    <message>
        <source>Overtime violation</source>
        <translation>Naruszenie reguł nadgodzin</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(nie ustawiono)</translation>
    </message>
    <message>
        <source>Overtime - %1</source>
        <translation>Nadgodziny - %1</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Urlop</translation>
    </message>
</context>
<context>
    <name>Relative date filters</name>
    <message>
        <source>Yesterday</source>
        <translation>Wczoraj</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Dzisiaj</translation>
    </message>
    <message>
        <source>This month</source>
        <translation>Bieżący miesiąc</translation>
    </message>
    <message>
        <source>Last month</source>
        <translation>Poprzedni miesiąc</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>Ostatnie 30 dni</translation>
    </message>
    <message>
        <source>Next 30 days</source>
        <translation>Następne 30 dni</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Następny miesiąc</translation>
    </message>
    <message>
        <source>This year</source>
        <translation>Bieżący rok</translation>
    </message>
    <message>
        <source>Last year</source>
        <translation>Poprzedni rok</translation>
    </message>
    <message>
        <source>Next year</source>
        <translation>Następny rok</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>Ostatnie 7 dni</translation>
    </message>
    <message>
        <source>Next 7 days</source>
        <translation>Następne 7 dni</translation>
    </message>
</context>
<context>
    <name>RelativeBalancePeriodInterval</name>
    <message>
        <source>Current period</source>
        <translation>Bieżący okres</translation>
    </message>
    <message>
        <source>Previous period</source>
        <translation>Poprzedni okres</translation>
    </message>
</context>
<context>
    <name>ReportProvider</name>
    <message>
        <source>File saving error</source>
        <translation>Błąd zapisu pliku</translation>
    </message>
    <message>
        <source>Error occurred while saving the file, please make sure, that the selected location is available</source>
        <translation>Wystąpił błąd podczas zapisu pliku, upewnij się, że wybrana lokalizacja jest dostępna</translation>
    </message>
</context>
<context>
    <name>SavePathResolver</name>
    <message>
        <source>No folder is set for the automated reports.</source>
        <translation>Nie ustawiono folderu dla raportów automatycznych.</translation>
    </message>
    <message>
        <source>The automated report folder does not exist.</source>
        <translation>Folder raportów automatycznych nie istnieje.</translation>
    </message>
    <message>
        <source>The save path names no file.</source>
        <translation>Ścieżka zapisu nie wskazuje pliku.</translation>
    </message>
    <message>
        <source>The save path must not contain &quot;..&quot;.</source>
        <translation>Ścieżka zapisu nie może zawierać &quot;..&quot;.</translation>
    </message>
    <message>
        <source>The save path leads outside the automated report folder %1.</source>
        <translation>Ścieżka zapisu wychodzi poza folder raportów automatycznych %1.</translation>
    </message>
    <message>
        <source>The save path names a folder, not a file.</source>
        <translation>Ścieżka zapisu wskazuje folder, a nie plik.</translation>
    </message>
    <message>
        <source>The save path names something other than a file.</source>
        <translation>Ścieżka zapisu wskazuje coś innego niż plik.</translation>
    </message>
    <message>
        <source>A part of the save path is a file, not a folder.</source>
        <translation>Część ścieżki zapisu jest plikiem, a nie folderem.</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Raport</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written.</source>
        <translation>Nie można zapisywać w folderze %1.</translation>
    </message>
    <message>
        <source>The reports are saved as %1</source>
        <translation>Raporty są zapisywane jako %1</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made.</source>
        <translation>Nie można utworzyć folderu %1.</translation>
    </message>
    <message>
        <source>The save path changed while its folders were made.</source>
        <translation>Ścieżka zapisu zmieniła się podczas tworzenia jej folderów.</translation>
    </message>
</context>
<context>
    <name>ShiftDetection</name>
    <message>
        <source>Assigned in the user&apos;s calendar.</source>
        <translation>Przypisano w kalendarzu użytkownika.</translation>
    </message>
    <message>
        <source>Profile has only one shift.</source>
        <translation>Profil ma tylko jedną zmianę.</translation>
    </message>
    <message>
        <source>Only one shift handles the day.</source>
        <translation>Ten dzień obsługuje tylko jedna zmiana.</translation>
    </message>
    <message>
        <source>Shift detected automatically.</source>
        <translation>Zmiana wykryta automatycznie.</translation>
    </message>
    <message>
        <source>No profile assigned.</source>
        <translation>Nie przypisano profilu.</translation>
    </message>
    <message>
        <source>Unable to fit a shift.</source>
        <translation>Nie można dopasować zmiany.</translation>
    </message>
    <message>
        <source>No timeline handles the selected date.</source>
        <translation>Żadna oś czasu nie obejmuje wybranej daty.</translation>
    </message>
</context>
<context>
    <name>SimControlClient</name>
    <message>
        <source>porvane_sim: the argument &quot;%1&quot; is empty or holds a space or a line break.</source>
        <translation>porvane_sim: argument &quot;%1&quot; jest pusty lub zawiera spację albo znak nowej linii.</translation>
    </message>
    <message>
        <source>porvane_sim: the program is not running with simulated devices (no socket in %1).</source>
        <translation>porvane_sim: program nie działa z symulowanymi urządzeniami (brak gniazda w %1).</translation>
    </message>
    <message numerus="yes">
        <source>porvane_sim: %n programs are running; choose one with --socket:</source>
        <translation>
            <numerusform>porvane_sim: działa %n program; wybierz jeden opcją --socket:</numerusform>
            <numerusform>porvane_sim: działają %n programy; wybierz jeden opcją --socket:</numerusform>
            <numerusform>porvane_sim: działa %n programów; wybierz jeden opcją --socket:</numerusform>
        </translation>
    </message>
    <message>
        <source>porvane_sim: the program is not running at %1 (%2).</source>
        <translation>porvane_sim: program nie działa pod adresem %1 (%2).</translation>
    </message>
    <message>
        <source>porvane_sim: the program did not answer.</source>
        <translation>porvane_sim: program nie odpowiedział.</translation>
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
        <translation>Użycie: porvane_sim [--socket ŚCIEŻKA] ŻĄDANIE
Steruje symulowanymi urządzeniami programu działającego na tym komputerze, w Twoim imieniu.

Żądania (identyfikatory tak, jak pokazuje je &quot;list&quot;):
  list                                     kontrolery, drzwi i czytniki z identyfikatorami i nazwami
  present CZYTNIK KARTA                    przykłada kartę do czytnika (dziesiętnie lub szesnastkowo po 0x)
  present CZYTNIK KARTA --pin PIN          przykłada kartę, a potem wprowadza jej PIN
  present CZYTNIK --pin CYFRY              wprowadza same cyfry: PIN właśnie przyłożonej karty albo kod zagrożenia lub superkod
  present CZYTNIK --user-id ID --pin PIN   wprowadza identyfikator użytkownika i PIN na czytniku
  finger CZYTNIKBIURKOWY PALEC             przykłada palec (dowolna nazwa) do czytnika biurkowego
  door DRZWI open|close|forced             otwiera lub zamyka czujnik drzwi albo otwiera drzwi siłą
  aux KONTROLER 1|2 on|off                 przełącza wejście AUX kontrolera
  controller KONTROLER silent|answer       wycisza kontroler lub każe mu znów odpowiadać
  plate ROZPOZNAWACZ KANAŁ TABLICA         tablica rejestracyjna przejeżdża przed kamerą rozpoznawacza
  recognizer ROZPOZNAWACZ control|data silent|answer
                                           wycisza gniazdo rozpoznawacza lub każe mu znów odpowiadać
  terminal TERMINAL KARTA                  przykłada kartę do terminala czasu pracy, który robi zdjęcie

Opcje:
  --socket ŚCIEŻKA  gniazdo programu; domyślnie jedyne w %1
  --help            pokazuje ten tekst

Kod wyjścia 0 po wykonaniu, 1 gdy program odrzucił żądanie, 2 przy błędnym wywołaniu lub gdy żaden program nie działa.</translation>
    </message>
</context>
<context>
    <name>System events</name>
    <message>
        <source>Undefined event: %1</source>
        <translation>Niezdefiniowane zdarzenie: %1</translation>
    </message>
    <message>
        <source>Internal controller error: %1</source>
        <translation>Wewnętrzny błąd kontrolera: %1</translation>
    </message>
    <message>
        <source>Missing events: %1</source>
        <translation>Brakujące zdarzenia: %1</translation>
    </message>
</context>
<context>
    <name>TaskActions</name>
    <message>
        <source>Open file</source>
        <translation>Otwórz plik</translation>
    </message>
    <message>
        <source>Open file location</source>
        <translation>Otwórz lokalizację pliku</translation>
    </message>
</context>
<context>
    <name>TruckActivitySpreadsheet</name>
    <message>
        <source>Vehicle activity</source>
        <translation>Ruch pojazdów</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numer</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Zdarzenie</translation>
    </message>
    <message>
        <source>License plate</source>
        <translation>Tablica rejestracyjna</translation>
    </message>
    <message>
        <source>Recognized plate</source>
        <translation>Rozpoznana tablica</translation>
    </message>
    <message>
        <source>Vehicle group</source>
        <translation>Grupa pojazdów</translation>
    </message>
    <message>
        <source>Container 1</source>
        <translation>Kontener 1</translation>
    </message>
    <message>
        <source>Recognized container 1</source>
        <translation>Rozpoznany kontener 1</translation>
    </message>
    <message>
        <source>Container 2</source>
        <translation>Kontener 2</translation>
    </message>
    <message>
        <source>Recognized container 2</source>
        <translation>Rozpoznany kontener 2</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Dział</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>Card number</source>
        <translation>Numer karty</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>Drzwi</translation>
    </message>
    <message>
        <source>Reader</source>
        <translation>Czytnik</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Alarm</translation>
    </message>
</context>
<context>
    <name>UIComponentBase</name>
    <message>
        <source>Error during loading data</source>
        <translation>Błąd podczas wczytywania danych</translation>
    </message>
    <message>
        <source>Error occurred during loading data required to show this component.</source>
        <translation>Wystąpił błąd podczas wczytywania danych potrzebnych do wyświetlenia tego komponentu.</translation>
    </message>
    <message>
        <source>Error loading component</source>
        <translation>Błąd wczytywania komponentu</translation>
    </message>
    <message>
        <source>Error during saving</source>
        <translation>Błąd podczas zapisywania</translation>
    </message>
    <message>
        <source>Error occurred during saving changes.</source>
        <translation>Wystąpił błąd podczas zapisywania zmian.</translation>
    </message>
    <message>
        <source>Resource not available</source>
        <translation>Zasób niedostępny</translation>
    </message>
    <message>
        <source>Some required resources are not available right now.
Please try again later.
Editing administrators are: </source>
        <translation>Niektóre wymagane zasoby są teraz niedostępne.
Spróbuj ponownie później.
Edytujący administratorzy: </translation>
    </message>
    <message>
        <source>The record is being edited by %1.</source>
        <translation>Rekord jest edytowany przez: %1.</translation>
    </message>
    <message>
        <source>Access denied</source>
        <translation>Odmowa dostępu</translation>
    </message>
    <message>
        <source>Authentication required</source>
        <translation>Wymagane uwierzytelnienie</translation>
    </message>
    <message>
        <source>Unable to authorize</source>
        <translation>Nie można sprawdzić uprawnień</translation>
    </message>
</context>
<context>
    <name>Upload</name>
    <message>
        <source>Waiting in queue</source>
        <translation>Oczekiwanie w kolejce</translation>
    </message>
    <message>
        <source>Upload started</source>
        <translation>Wysyłanie rozpoczęte</translation>
    </message>
    <message>
        <source>Uploading configuration</source>
        <translation>Wysyłanie konfiguracji</translation>
    </message>
    <message>
        <source>Upload finished</source>
        <translation>Wysyłanie zakończone</translation>
    </message>
    <message>
        <source>Upload canceled</source>
        <translation>Wysyłanie anulowane</translation>
    </message>
</context>
<context>
    <name>Upload error</name>
    <message>
        <source>Unknown error</source>
        <translation>Nieznany błąd</translation>
    </message>
    <message>
        <source>The controller does not answer.</source>
        <translation>Kontroler nie odpowiada.</translation>
    </message>
    <message>
        <source>The controller was removed.</source>
        <translation>Kontroler został usunięty.</translation>
    </message>
</context>
<context>
    <name>UploadDetailsColumn</name>
    <message>
        <source>Uploads</source>
        <translation>Przesyłania</translation>
    </message>
</context>
<context>
    <name>UploadStatusColumn</name>
    <message>
        <source>Status</source>
        <translation>Stan</translation>
    </message>
</context>
<context>
    <name>UserSpreadsheet</name>
    <message>
        <source>Yes</source>
        <translation>Tak</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>Identyfikator użytkownika</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Imię</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Nazwisko</translation>
    </message>
    <message>
        <source>Display name</source>
        <translation>Nazwa wyświetlana</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>External id</source>
        <translation>Identyfikator zewnętrzny</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Dział</translation>
    </message>
    <message>
        <source>Job title</source>
        <translation>Stanowisko</translation>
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
        <translation>Numery kart</translation>
    </message>
    <message>
        <source>Valid from</source>
        <translation>Ważny od</translation>
    </message>
    <message>
        <source>Valid to</source>
        <translation>Ważny do</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <source>Watched</source>
        <translation>Obserwowany</translation>
    </message>
    <message>
        <source>Handicapped</source>
        <translation>Niepełnosprawny</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>Płeć</translation>
    </message>
    <message>
        <source>Birthday</source>
        <translation>Data urodzenia</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Język</translation>
    </message>
    <message>
        <source>Nationality</source>
        <translation>Obywatelstwo</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adres</translation>
    </message>
    <message>
        <source>Tax number</source>
        <translation>Numer identyfikacji podatkowej</translation>
    </message>
    <message>
        <source>Identity card number</source>
        <translation>Numer dowodu osobistego</translation>
    </message>
    <message>
        <source>Employee number</source>
        <translation>Numer pracownika</translation>
    </message>
    <message>
        <source>Profession category number</source>
        <translation>Numer kategorii zawodowej</translation>
    </message>
    <message>
        <source>Qualification</source>
        <translation>Kwalifikacje</translation>
    </message>
    <message>
        <source>Office</source>
        <translation>Biuro</translation>
    </message>
    <message>
        <source>Room</source>
        <translation>Pokój</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Użytkownicy</translation>
    </message>
</context>
<context>
    <name>Worktime columns</name>
    <message>
        <source>User name</source>
        <translation>Nazwa użytkownika</translation>
    </message>
    <message>
        <source>User data</source>
        <translation>Dane użytkownika</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Worktime profile</source>
        <translation>Profil czasu pracy</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Zmiana</translation>
    </message>
    <message>
        <source>Attendance</source>
        <translation>Obecność</translation>
    </message>
    <message>
        <source>Time between arrival and leave</source>
        <translation>Czas między przyjściem a wyjściem</translation>
    </message>
    <message>
        <source>Arrival</source>
        <translation>Przyjście</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Wyjście</translation>
    </message>
    <message>
        <source>Worktime</source>
        <translation>Czas pracy</translation>
    </message>
    <message>
        <source>Late arrival</source>
        <translation>Spóźnienie</translation>
    </message>
    <message>
        <source>Early leave</source>
        <translation>Wcześniejsze wyjście</translation>
    </message>
    <message>
        <source>Mandatory time violation</source>
        <translation>Naruszenie czasu obowiązkowego</translation>
    </message>
    <message>
        <source>Unaccounted activities</source>
        <translation>Nierozliczone czynności</translation>
    </message>
    <message>
        <source>Balance change</source>
        <translation>Zmiana salda</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Overtime</source>
        <translation>Nadgodziny</translation>
    </message>
    <message>
        <source>Unauthorized overtime</source>
        <translation>Nieautoryzowane nadgodziny</translation>
    </message>
    <message>
        <source>Activity time</source>
        <translation>Czas czynności</translation>
    </message>
    <message>
        <source>Day of week</source>
        <translation>Dzień tygodnia</translation>
    </message>
    <message>
        <source>Breaks</source>
        <translation>Przerwy</translation>
    </message>
    <message>
        <source>Paid breaks</source>
        <translation>Płatne przerwy</translation>
    </message>
    <message>
        <source>Fixed break</source>
        <translation>Stała przerwa</translation>
    </message>
    <message>
        <source>Rest time</source>
        <translation>Czas odpoczynku</translation>
    </message>
    <message>
        <source>Day off time</source>
        <translation>Czas dnia wolnego</translation>
    </message>
    <message>
        <source>First activity</source>
        <translation>Pierwsza czynność</translation>
    </message>
    <message>
        <source>Last activity</source>
        <translation>Ostatnia czynność</translation>
    </message>
    <message>
        <source>Day off time by type</source>
        <translation>Czas dnia wolnego według typu</translation>
    </message>
    <message>
        <source>Combined time</source>
        <translation>Czas łączny</translation>
    </message>
    <message>
        <source>Balance multiplier</source>
        <translation>Mnożnik salda</translation>
    </message>
    <message>
        <source>Allocated time</source>
        <translation>Czas przydzielony</translation>
    </message>
    <message>
        <source>Performed time</source>
        <translation>Czas przepracowany</translation>
    </message>
    <message>
        <source>Remaining time</source>
        <translation>Pozostały czas</translation>
    </message>
    <message>
        <source>Base balance change</source>
        <translation>Podstawowa zmiana salda</translation>
    </message>
    <message>
        <source>Overtime starts</source>
        <translation>Początek nadgodzin</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>Nieobecny</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Dział</translation>
    </message>
    <message>
        <source>Department payroll code</source>
        <translation>Kod płacowy działu</translation>
    </message>
    <message>
        <source>Converted overtime</source>
        <translation>Przeliczone nadgodziny</translation>
    </message>
    <message>
        <source>Rest day</source>
        <translation>Dzień odpoczynku</translation>
    </message>
    <message>
        <source>Time spent outside</source>
        <translation>Czas spędzony na zewnątrz</translation>
    </message>
    <message>
        <source>Activity count</source>
        <translation>Liczba czynności</translation>
    </message>
    <message>
        <source>Rolling unaccounted time</source>
        <translation>Kroczący nierozliczony czas</translation>
    </message>
    <message>
        <source>Harmful work ratio</source>
        <translation>Udział pracy szkodliwej</translation>
    </message>
    <message>
        <source>Harmful worktime</source>
        <translation>Czas pracy szkodliwej</translation>
    </message>
    <message>
        <source>Total worktime in interval</source>
        <translation>Łączny czas pracy w okresie</translation>
    </message>
    <message>
        <source>Total unaccounted time in interval</source>
        <translation>Łączny nierozliczony czas w okresie</translation>
    </message>
    <message>
        <source>Balance change in interval</source>
        <translation>Zmiana salda w okresie</translation>
    </message>
    <message>
        <source>Department path</source>
        <translation>Ścieżka działu</translation>
    </message>
    <message>
        <source>Unauthorized break</source>
        <translation>Nieautoryzowana przerwa</translation>
    </message>
    <message>
        <source>Shift code</source>
        <translation>Kod zmiany</translation>
    </message>
    <message>
        <source>Normal time</source>
        <translation>Czas normalny</translation>
    </message>
    <message>
        <source>Line worktime</source>
        <translation>Czas pracy linii</translation>
    </message>
    <message>
        <source>Cost center worktime</source>
        <translation>Czas pracy centrum kosztów</translation>
    </message>
    <message>
        <source>Wage worktime</source>
        <translation>Czas pracy według stawki</translation>
    </message>
    <message>
        <source>Days off</source>
        <translation>Dni wolne</translation>
    </message>
    <message>
        <source>Shift worktime</source>
        <translation>Czas pracy zmiany</translation>
    </message>
    <message>
        <source>Shift days</source>
        <translation>Dni zmiany</translation>
    </message>
    <message>
        <source>Extra shift worktime</source>
        <translation>Czas pracy dodatkowej zmiany</translation>
    </message>
    <message>
        <source>Extra shift days</source>
        <translation>Dni dodatkowej zmiany</translation>
    </message>
    <message>
        <source>Total shift worktime</source>
        <translation>Łączny czas pracy zmian</translation>
    </message>
    <message>
        <source>Total shift days</source>
        <translation>Łączna liczba dni zmian</translation>
    </message>
    <message>
        <source>Combined time with holidays</source>
        <translation>Czas łączny ze świętami</translation>
    </message>
    <message>
        <source>Business trip</source>
        <translation>Delegacja</translation>
    </message>
    <message>
        <source>Business trip location</source>
        <translation>Miejsce delegacji</translation>
    </message>
    <message>
        <source>Business trip category</source>
        <translation>Kategoria delegacji</translation>
    </message>
    <message>
        <source>Business trip time</source>
        <translation>Czas delegacji</translation>
    </message>
    <message>
        <source>Business trip requester</source>
        <translation>Wnioskujący o delegację</translation>
    </message>
    <message>
        <source>Business trip approver</source>
        <translation>Zatwierdzający delegację</translation>
    </message>
    <message>
        <source>Business trip reason</source>
        <translation>Powód delegacji</translation>
    </message>
    <message>
        <source>Business trip date</source>
        <translation>Data delegacji</translation>
    </message>
    <message>
        <source>Day off time on workdays</source>
        <translation>Czas dnia wolnego w dni robocze</translation>
    </message>
    <message>
        <source>Calendar notes</source>
        <translation>Notatki kalendarza</translation>
    </message>
    <message>
        <source>Unpaid break time</source>
        <translation>Czas przerwy niepłatnej</translation>
    </message>
    <message>
        <source>Paid break time</source>
        <translation>Czas przerwy płatnej</translation>
    </message>
    <message>
        <source>Authorized break time</source>
        <translation>Czas przerwy autoryzowanej</translation>
    </message>
    <message>
        <source>Unauthorized break time</source>
        <translation>Czas przerwy nieautoryzowanej</translation>
    </message>
    <message>
        <source>Unaccounted overtime</source>
        <translation>Nierozliczone nadgodziny</translation>
    </message>
    <message>
        <source>Scheduled overtime</source>
        <translation>Zaplanowane nadgodziny</translation>
    </message>
    <message>
        <source>Scheduled overtime total</source>
        <translation>Zaplanowane nadgodziny łącznie</translation>
    </message>
    <message>
        <source>Performed days</source>
        <translation>Przepracowane dni</translation>
    </message>
    <message>
        <source>Performed workdays</source>
        <translation>Przepracowane dni robocze</translation>
    </message>
    <message>
        <source>Performed rest days</source>
        <translation>Przepracowane dni odpoczynku</translation>
    </message>
    <message>
        <source>Overtime limit violation</source>
        <translation>Przekroczenie limitu nadgodzin</translation>
    </message>
    <message>
        <source>Violated random checks</source>
        <translation>Naruszone kontrole wyrywkowe</translation>
    </message>
    <message>
        <source>Holiday on workday</source>
        <translation>Święto w dzień roboczy</translation>
    </message>
    <message>
        <source>Paid break time in shift</source>
        <translation>Czas płatnej przerwy na zmianie</translation>
    </message>
    <message>
        <source>Paid time</source>
        <translation>Czas płatny</translation>
    </message>
    <message>
        <source>Project time</source>
        <translation>Czas projektu</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Kolumny</translation>
    </message>
    <message>
        <source>Attendance basics</source>
        <translation>Podstawowe dane obecności</translation>
    </message>
    <message>
        <source>Activity codes</source>
        <translation>Kody czynności</translation>
    </message>
    <message>
        <source>Activity counts</source>
        <translation>Liczby czynności</translation>
    </message>
    <message>
        <source>Violations</source>
        <translation>Naruszenia</translation>
    </message>
    <message>
        <source>Raw data</source>
        <translation>Dane surowe</translation>
    </message>
    <message>
        <source>Rest days and days off</source>
        <translation>Dni odpoczynku i dni wolne</translation>
    </message>
    <message>
        <source>Accepted data</source>
        <translation>Dane zaakceptowane</translation>
    </message>
    <message>
        <source>Attendance data</source>
        <translation>Dane obecności</translation>
    </message>
    <message>
        <source>Day off types</source>
        <translation>Typy dni wolnych</translation>
    </message>
    <message>
        <source>Allowances</source>
        <translation>Dodatki</translation>
    </message>
    <message>
        <source>Worktime by shift</source>
        <translation>Czas pracy według zmian</translation>
    </message>
    <message>
        <source>Break times by activity code</source>
        <translation>Czasy przerw według kodu czynności</translation>
    </message>
    <message>
        <source>Activity code</source>
        <translation>Kod czynności</translation>
    </message>
    <message>
        <source>Overtime schedule</source>
        <translation>Harmonogram nadgodzin</translation>
    </message>
    <message>
        <source>Display name</source>
        <translation>Nazwa wyświetlana</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Imię</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Nazwisko</translation>
    </message>
    <message>
        <source>Job title</source>
        <translation>Stanowisko</translation>
    </message>
    <message>
        <source>Valid from</source>
        <translation>Ważny od</translation>
    </message>
    <message>
        <source>Valid to</source>
        <translation>Ważny do</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>Identyfikator użytkownika</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>Płeć</translation>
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
        <translation>Ostatnie logowanie</translation>
    </message>
    <message>
        <source>Inactivation date</source>
        <translation>Data dezaktywacji</translation>
    </message>
    <message>
        <source>Birthday</source>
        <translation>Data urodzenia</translation>
    </message>
    <message>
        <source>Guest</source>
        <translation>Gość</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <source>Watched</source>
        <translation>Obserwowany</translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation>Anonimowy</translation>
    </message>
    <message>
        <source>Handicapped</source>
        <translation>Niepełnosprawny</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adres</translation>
    </message>
    <message>
        <source>Tax number</source>
        <translation>Numer identyfikacji podatkowej</translation>
    </message>
    <message>
        <source>Identity card number</source>
        <translation>Numer dowodu osobistego</translation>
    </message>
    <message>
        <source>Employee number</source>
        <translation>Numer pracownika</translation>
    </message>
    <message>
        <source>Profession category number</source>
        <translation>Numer kategorii zawodowej</translation>
    </message>
    <message>
        <source>Qualification</source>
        <translation>Kwalifikacje</translation>
    </message>
    <message>
        <source>Office</source>
        <translation>Biuro</translation>
    </message>
    <message>
        <source>Room</source>
        <translation>Pokój</translation>
    </message>
    <message>
        <source>Nationality</source>
        <translation>Obywatelstwo</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Język</translation>
    </message>
    <message>
        <source>Value not editable</source>
        <translation>Nie można edytować wartości</translation>
    </message>
</context>
<context>
    <name>Worktime reports</name>
    <message>
        <source>You are about to remove one or more overtime correction converted from balance.</source>
        <translation>Zamierzasz usunąć co najmniej jedną korektę nadgodzin przeliczoną z salda.</translation>
    </message>
    <message>
        <source>This operation can only be undone on the balance report by recaulculating the balance period. </source>
        <translation>Tę operację można cofnąć tylko w raporcie salda, przeliczając okres rozliczeniowy. </translation>
    </message>
    <message>
        <source>Are you sure? </source>
        <translation>Czy na pewno? </translation>
    </message>
    <message>
        <source>Press &quot;Yes&quot; if you want to remove balance based correcions, </source>
        <translation>Naciśnij „Tak”, aby usunąć korekty oparte na saldzie, </translation>
    </message>
    <message>
        <source>Press &quot;No&quot; if you want to keep balance based corrections but remove the rest, </source>
        <translation>naciśnij „Nie”, aby zachować korekty oparte na saldzie, a usunąć pozostałe, </translation>
    </message>
    <message>
        <source>Press &quot;Cancel&quot; to abort the whole operation.</source>
        <translation>naciśnij „Anuluj”, aby przerwać całą operację.</translation>
    </message>
    <message>
        <source>Removing converted overtime</source>
        <translation>Usuwanie przeliczonych nadgodzin</translation>
    </message>
</context>
<context>
    <name>WorktimeInfoTooltip</name>
    <message>
        <source>Invalid user</source>
        <translation>Nieprawidłowy użytkownik</translation>
    </message>
    <message>
        <source>No data available yet.</source>
        <translation>Brak jeszcze dostępnych danych.</translation>
    </message>
    <message>
        <source>No Access to user</source>
        <translation>Brak dostępu do użytkownika</translation>
    </message>
    <message>
        <source>Calculation error</source>
        <translation>Błąd obliczeń</translation>
    </message>
    <message>
        <source> (Extra work)</source>
        <translation> (Praca dodatkowa)</translation>
    </message>
    <message>
        <source>Assignments</source>
        <translation>Przypisania</translation>
    </message>
    <message>
        <source>(raw values)</source>
        <translation>(wartości surowe)</translation>
    </message>
    <message>
        <source>Current day</source>
        <translation>Bieżący dzień</translation>
    </message>
    <message>
        <source>Missing</source>
        <translation>Brak</translation>
    </message>
    <message>
        <source>No workhours</source>
        <translation>Brak godzin pracy</translation>
    </message>
    <message>
        <source>Worktime: %1</source>
        <translation>Czas pracy: %1</translation>
    </message>
    <message>
        <source>Arrival: %1</source>
        <translation>Przyjście: %1</translation>
    </message>
    <message>
        <source>Leave: %1</source>
        <translation>Wyjście: %1</translation>
    </message>
    <message>
        <source>Arrival to leave: %1</source>
        <translation>Od przyjścia do wyjścia: %1</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Problemy</translation>
    </message>
</context>
<context>
    <name>WorktimeReport</name>
    <message>
        <source>Absent</source>
        <translation>Nieobecny</translation>
    </message>
    <message>
        <source>No worktime profile</source>
        <translation>Brak profilu czasu pracy</translation>
    </message>
    <message>
        <source>No shift</source>
        <translation>Brak zmiany</translation>
    </message>
    <message>
        <source>Late arrival</source>
        <translation>Spóźnienie</translation>
    </message>
    <message>
        <source>Early leave</source>
        <translation>Wcześniejsze wyjście</translation>
    </message>
    <message>
        <source>No valid arrival</source>
        <translation>Brak prawidłowego przyjścia</translation>
    </message>
    <message>
        <source>No valid leave</source>
        <translation>Brak prawidłowego wyjścia</translation>
    </message>
    <message>
        <source>Unauthorized rest day work</source>
        <translation>Nieuprawniona praca w dzień wolny</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Poniedziałek</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Wtorek</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Środa</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Czwartek</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Piątek</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Sobota</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Niedziela</translation>
    </message>
</context>
<context>
    <name>XlsxExport</name>
    <message>
        <source>Excel Document</source>
        <translation>Dokument Excel</translation>
    </message>
    <message>
        <source>PDF Document</source>
        <translation>Dokument PDF</translation>
    </message>
    <message>
        <source>Json Document</source>
        <translation>Dokument JSON</translation>
    </message>
    <message>
        <source>Zip archive</source>
        <translation>Archiwum ZIP</translation>
    </message>
    <message>
        <source>CSV Document</source>
        <translation>Dokument CSV</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Unable to open the selected file. Try another location or file.</source>
        <translation>Nie można otworzyć wybranego pliku. Spróbuj innej lokalizacji lub pliku.</translation>
    </message>
    <message>
        <source>Save %1</source>
        <translation>Zapisz %1</translation>
    </message>
</context>
<context>
    <name>common::ReportTypes</name>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Attendance</source>
        <translation>Obecność</translation>
    </message>
    <message>
        <source>Monthly details</source>
        <translation>Szczegóły miesięczne</translation>
    </message>
    <message>
        <source>Users&apos; monthly activities</source>
        <translation>Miesięczne aktywności użytkowników</translation>
    </message>
    <message>
        <source>Daily activities</source>
        <translation>Aktywności dzienne</translation>
    </message>
    <message>
        <source>Users&apos; daily activities</source>
        <translation>Dzienne aktywności użytkowników</translation>
    </message>
    <message>
        <source>Calendar report</source>
        <translation>Raport kalendarza</translation>
    </message>
    <message>
        <source>Patrol report</source>
        <translation>Raport patrolu</translation>
    </message>
    <message>
        <source>Users&apos; daily details</source>
        <translation>Dzienne szczegóły użytkowników</translation>
    </message>
    <message>
        <source>Assignments report</source>
        <translation>Raport przydziałów</translation>
    </message>
    <message>
        <source>NexonTime export</source>
        <translation>Eksport NexonTime</translation>
    </message>
    <message>
        <source>Monthly activities</source>
        <translation>Aktywności miesięczne</translation>
    </message>
    <message>
        <source>Users&apos; summary</source>
        <translation>Podsumowanie użytkowników</translation>
    </message>
    <message>
        <source>Renvola export</source>
        <translation>Eksport Renvola</translation>
    </message>
    <message>
        <source>Kulcs export</source>
        <translation>Eksport Kulcs</translation>
    </message>
    <message>
        <source>Novitax export</source>
        <translation>Eksport Novitax</translation>
    </message>
    <message>
        <source>Kolvane export</source>
        <translation>Eksport Kolvane</translation>
    </message>
    <message>
        <source>Balance report</source>
        <translation>Raport salda</translation>
    </message>
    <message>
        <source>Days off report</source>
        <translation>Raport nieobecności</translation>
    </message>
    <message>
        <source>ProHuman export</source>
        <translation>Eksport ProHuman</translation>
    </message>
    <message>
        <source>NexonBer export</source>
        <translation>Eksport NexonBer</translation>
    </message>
    <message>
        <source>EmployeeList export</source>
        <translation>Eksport EmployeeList</translation>
    </message>
    <message>
        <source>QualitySoft export</source>
        <translation>Eksport QualitySoft</translation>
    </message>
    <message>
        <source>ArmadaBer export</source>
        <translation>Eksport ArmadaBer</translation>
    </message>
    <message>
        <source>Kolvane event export</source>
        <translation>Eksport zdarzeń Kolvane</translation>
    </message>
    <message>
        <source>Abacus Ber export</source>
        <translation>Eksport Abacus Ber</translation>
    </message>
    <message>
        <source>Raw activities export</source>
        <translation>Eksport surowych aktywności</translation>
    </message>
    <message>
        <source>Fernquist PDF export</source>
        <translation>Eksport PDF Fernquist</translation>
    </message>
    <message>
        <source>Truck event export</source>
        <translation>Eksport zdarzeń ciężarówek</translation>
    </message>
    <message>
        <source>Loga events export</source>
        <translation>Eksport zdarzeń Loga</translation>
    </message>
    <message>
        <source>Days off summary</source>
        <translation>Podsumowanie nieobecności</translation>
    </message>
    <message>
        <source>Unknown report type</source>
        <translation>Nieznany typ raportu</translation>
    </message>
    <message>
        <source>Daily Activities</source>
        <translation>Aktywności dzienne</translation>
    </message>
    <message>
        <source>Users&apos; Monthly Activities</source>
        <translation>Miesięczne aktywności użytkowników</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ACUMapObject</name>
    <message>
        <source>Delete controller from map</source>
        <translation>Usuń kontroler z mapy</translation>
    </message>
    <message>
        <source>Controller datasheet</source>
        <translation>Karta kontrolera</translation>
    </message>
    <message>
        <source>ACU color</source>
        <translation>Kolor kontrolera</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AUXInputWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Wejście</translation>
    </message>
    <message>
        <source>Activates do not disturb on</source>
        <translation>Włącza tryb „nie przeszkadzać” na</translation>
    </message>
    <message>
        <source>Input %1</source>
        <translation>Wejście %1</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Wyłączone</translation>
    </message>
    <message>
        <source>Normally open</source>
        <translation>Normalnie otwarte</translation>
    </message>
    <message>
        <source>Normally closed</source>
        <translation>Normalnie zamknięte</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Dostępne</translation>
    </message>
    <message>
        <source>Set the standard state of your aux input.
In order to set it Disabled you must discontinue using the AUX input.</source>
        <translation>Ustaw stan podstawowy wejścia AUX.
Aby je wyłączyć, musisz przestać używać tego wejścia AUX.</translation>
    </message>
    <message>
        <source>Activates a random checking at %1</source>
        <translation>Uruchamia losową kontrolę przy: %1</translation>
    </message>
    <message>
        <source>Signals a failed random checking at %1</source>
        <translation>Sygnalizuje nieudaną losową kontrolę przy: %1</translation>
    </message>
    <message>
        <source>Activates a disaster plan: %1</source>
        <translation>Uruchamia plan awaryjny: %1</translation>
    </message>
    <message>
        <source>Activates do not disturb on %1</source>
        <translation>Włącza tryb „nie przeszkadzać” na: %1</translation>
    </message>
    <message>
        <source>Activates masterlock at %1</source>
        <translation>Uruchamia blokadę główną: %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AUXOutputWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Output 1</source>
        <translation>Wyjście 1</translation>
    </message>
    <message>
        <source>AUX input</source>
        <translation>Wejście AUX</translation>
    </message>
    <message>
        <source>Door follow</source>
        <translation>Śledzenie drzwi</translation>
    </message>
    <message>
        <source>Headcount limit area</source>
        <translation>Strefa limitu osób</translation>
    </message>
    <message>
        <source>Disaster plan</source>
        <translation>Plan awaryjny</translation>
    </message>
    <message>
        <source>Probablity</source>
        <translation>Prawdopodobieństwo</translation>
    </message>
    <message>
        <source>Timed</source>
        <translation>Czasowy</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>Create event</source>
        <translation>Utwórz zdarzenie</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Początek</translation>
    </message>
    <message>
        <source>Repetition</source>
        <translation>Powtarzanie</translation>
    </message>
    <message>
        <source>Repetition unit</source>
        <translation>Jednostka powtarzania</translation>
    </message>
    <message>
        <source>Active time</source>
        <translation>Czas aktywności</translation>
    </message>
    <message>
        <source>Active time unit</source>
        <translation>Jednostka czasu aktywności</translation>
    </message>
    <message>
        <source>Output %1</source>
        <translation>Wyjście %1</translation>
    </message>
    <message>
        <source>AUX Input 1</source>
        <translation>Wejście AUX 1</translation>
    </message>
    <message>
        <source>AUX Input 2</source>
        <translation>Wejście AUX 2</translation>
    </message>
    <message>
        <source>(Global) %1</source>
        <translation>(Globalna) %1</translation>
    </message>
    <message>
        <source>Doors</source>
        <translation>Drzwi</translation>
    </message>
    <message>
        <source>Readers</source>
        <translation>Czytniki</translation>
    </message>
    <message>
        <source>second(s)</source>
        <translation>sekund(y)</translation>
    </message>
    <message>
        <source>minute(s)</source>
        <translation>minut(y)</translation>
    </message>
    <message>
        <source>hour(s)</source>
        <translation>godzin(y)</translation>
    </message>
    <message>
        <source>day(s)</source>
        <translation>dni</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AUXSettingsStage</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Aux inputs</source>
        <translation>Wejścia AUX</translation>
    </message>
    <message>
        <source>Aux outputs</source>
        <translation>Wyjścia AUX</translation>
    </message>
    <message>
        <source>A reader uses AUX input %1 for do not disturb function, but the AUX input is disabled.</source>
        <translation>Czytnik używa wejścia AUX %1 do funkcji „nie przeszkadzać”, ale to wejście AUX jest wyłączone.</translation>
    </message>
    <message>
        <source>A random checking rule uses AUX input %1 as release signal, but the AUX input is disabled.</source>
        <translation>Reguła losowej kontroli używa wejścia AUX %1 jako sygnału zwolnienia, ale to wejście AUX jest wyłączone.</translation>
    </message>
    <message>
        <source>A disaster plan uses the AUX input %1 as a trigger but it is disabled.</source>
        <translation>Plan awaryjny używa wejścia AUX %1 jako wyzwalacza, ale jest ono wyłączone.</translation>
    </message>
    <message>
        <source>Firstly choose an activity which activates the relay output!</source>
        <translation>Najpierw wybierz zdarzenie, które włącza wyjście przekaźnikowe!</translation>
    </message>
    <message>
        <source>Output %1</source>
        <translation>Wyjście %1</translation>
    </message>
    <message>
        <source>AUX relay %1 is used by a disaster plan and thus it can be configured only on the Disaster Recovery page.</source>
        <translation>Przekaźnik AUX %1 jest używany przez plan awaryjny, dlatego można go skonfigurować tylko na stronie Odtwarzanie po awarii.</translation>
    </message>
    <message>
        <source>Disabled input controls an output</source>
        <translation>Wyłączone wejście steruje wyjściem</translation>
    </message>
    <message>
        <source>Conflicting disaster plan relay operation</source>
        <translation>Działanie przekaźnika koliduje z planem awaryjnym</translation>
    </message>
    <message>
        <source>The output uses door information but no doors were selected. The output will never be activated. 

%1: %2 

Are you sure you want to continue?</source>
        <translation>Wyjście korzysta z informacji o drzwiach, ale nie wybrano żadnych drzwi. Wyjście nigdy nie zostanie włączone. 

%1: %2 

Czy na pewno chcesz kontynuować?</translation>
    </message>
    <message>
        <source>The output uses reader information but no readers were selected. The output will never be activated. 

%1: %2

Are you sure you want to continue?</source>
        <translation>Wyjście korzysta z informacji o czytnikach, ale nie wybrano żadnych czytników. Wyjście nigdy nie zostanie włączone. 

%1: %2

Czy na pewno chcesz kontynuować?</translation>
    </message>
    <message>
        <source>Ineffective output settings</source>
        <translation>Nieskuteczne ustawienia wyjścia</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AboutPage</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>About Sarvik</source>
        <translation>O programie Sarvik</translation>
    </message>
    <message>
        <source>Access control and worktime management system</source>
        <translation>System kontroli dostępu i ewidencji czasu pracy</translation>
    </message>
    <message>
        <source>Installed version:</source>
        <translation>Zainstalowana wersja:</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Build number:</source>
        <translation>Numer kompilacji:</translation>
    </message>
    <message>
        <source>Loaded plugins</source>
        <translation>Załadowane wtyczki</translation>
    </message>
    <message>
        <source>No plugins loaded</source>
        <translation>Brak załadowanych wtyczek</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AboutPageVexa</name>
    <message>
        <source>About the program</source>
        <translation>O programie</translation>
    </message>
    <message>
        <source>Access control system</source>
        <translation>System kontroli dostępu</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AbstractAboutPage</name>
    <message>
        <source>revision: </source>
        <translation>rewizja: </translation>
    </message>
</context>
<context>
    <name>sarvik::client::AbstractActivityCodeDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Activity:</source>
        <translation>Aktywność:</translation>
    </message>
    <message>
        <source>Activity name</source>
        <translation>Nazwa aktywności</translation>
    </message>
    <message>
        <source>Activity code</source>
        <translation>Kod aktywności</translation>
    </message>
    <message>
        <source>Count as worktime</source>
        <translation>Liczy się jako czas pracy</translation>
    </message>
    <message>
        <source>Count as exit on terminal</source>
        <translation>Liczy się jako wyjście na terminalu</translation>
    </message>
    <message>
        <source>Payroll code</source>
        <translation>Kod płacowy</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>Kolor tła</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Ikona</translation>
    </message>
    <message>
        <source>Restrict locations</source>
        <translation>Ogranicz lokalizacje</translation>
    </message>
    <message>
        <source>Chosen locations</source>
        <translation>Wybrane lokalizacje</translation>
    </message>
    <message>
        <source>Validation label</source>
        <translation>Etykieta walidacji</translation>
    </message>
    <message>
        <source>This built in activity code is used as default worktime, so it has to count as worktime.</source>
        <translation>Ten wbudowany kod aktywności jest domyślnym czasem pracy, dlatego musi liczyć się jako czas pracy.</translation>
    </message>
    <message>
        <source>This built in activity code is used as default leave, so it can not count as worktime, and must always count as exit.</source>
        <translation>Ten wbudowany kod aktywności jest domyślnym wyjściem, dlatego nie może liczyć się jako czas pracy i zawsze musi liczyć się jako wyjście.</translation>
    </message>
    <message>
        <source>Icon %1</source>
        <translation>Ikona %1</translation>
    </message>
    <message>
        <source>Activity codes must have a 1-50 characters long name.</source>
        <translation>Nazwa kodu aktywności musi mieć od 1 do 50 znaków.</translation>
    </message>
    <message>
        <source>Please select an icon for the activity.</source>
        <translation>Wybierz ikonę dla aktywności.</translation>
    </message>
    <message>
        <source>The name has already been taken</source>
        <translation>Ta nazwa jest już zajęta</translation>
    </message>
    <message>
        <source>Activity code already exists.</source>
        <translation>Taki kod aktywności już istnieje.</translation>
    </message>
    <message>
        <source>The payroll code has already been taken.</source>
        <translation>Ten kod płacowy jest już zajęty.</translation>
    </message>
    <message>
        <source>The code must be between 01 and 99</source>
        <translation>Kod musi mieścić się w zakresie od 01 do 99</translation>
    </message>
    <message>
        <source>Enabled locations</source>
        <translation>Dozwolone lokalizacje</translation>
    </message>
    <message>
        <source>Every location</source>
        <translation>Każda lokalizacja</translation>
    </message>
    <message>
        <source>If restricted, the activity code will be available only on the selected readers, therefore other readers will ignore it.</source>
        <translation>Po ograniczeniu kod aktywności będzie dostępny tylko na wybranych czytnikach, pozostałe czytniki będą go ignorować.</translation>
    </message>
    <message>
        <source>Nowhere</source>
        <translation>Nigdzie</translation>
    </message>
    <message>
        <source>Zones</source>
        <translation>Strefy</translation>
    </message>
    <message>
        <source>Readers</source>
        <translation>Czytniki</translation>
    </message>
    <message>
        <source>Read-only: you may view the activity codes but not change them.</source>
        <translation>Tylko do odczytu: możesz przeglądać kody aktywności, ale nie możesz ich zmieniać.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AbstractAddUserDialog</name>
    <message>
        <source>None</source>
        <translation>Brak</translation>
    </message>
    <message>
        <source>Manage photo</source>
        <translation>Zarządzanie zdjęciem</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Proszę czekać...</translation>
    </message>
    <message>
        <source>Cards under editing</source>
        <translation>Karty w trakcie edycji</translation>
    </message>
    <message>
        <source>Do you want to add the entered card number?</source>
        <translation>Czy chcesz dodać wprowadzony numer karty?</translation>
    </message>
    <message>
        <source>Deactivation of user</source>
        <translation>Dezaktywacja użytkownika</translation>
    </message>
    <message>
        <source>Are you sure you want to deactivate the selected user? The user&apos;s location will be reset.</source>
        <translation>Czy na pewno chcesz dezaktywować wybranego użytkownika? Lokalizacja użytkownika zostanie zresetowana.</translation>
    </message>
    <message>
        <source>Recycle card</source>
        <translation>Odzyskanie karty</translation>
    </message>
    <message>
        <source>The card was recycled.</source>
        <translation>Karta została odzyskana.</translation>
    </message>
    <message>
        <source>The card could not be recycled.</source>
        <translation>Nie udało się odzyskać karty.</translation>
    </message>
    <message>
        <source>Card is replaced</source>
        <translation>Karta jest zastąpiona</translation>
    </message>
    <message>
        <source>Cannot change the owner of a replaced card.</source>
        <translation>Nie można zmienić właściciela zastąpionej karty.</translation>
    </message>
    <message>
        <source>Emergency card</source>
        <translation>Karta awaryjna</translation>
    </message>
    <message>
        <source>Cannot publish an emergency card.</source>
        <translation>Nie można wydać karty awaryjnej.</translation>
    </message>
    <message>
        <source>Duplicated e-mail address</source>
        <translation>Powtórzony adres e-mail</translation>
    </message>
    <message>
        <source>The given e-mail address is already used for another user.</source>
        <translation>Podany adres e-mail jest już używany przez innego użytkownika.</translation>
    </message>
    <message>
        <source>Duplicated external id</source>
        <translation>Powtórzony identyfikator zewnętrzny</translation>
    </message>
    <message>
        <source>The given external id is already used for another user.</source>
        <translation>Podany identyfikator zewnętrzny jest już używany przez innego użytkownika.</translation>
    </message>
    <message>
        <source>Upload error</source>
        <translation>Błąd przesyłania</translation>
    </message>
    <message>
        <source>Error saving photo for user. Please check upload folder configuration.</source>
        <translation>Błąd zapisu zdjęcia użytkownika. Sprawdź konfigurację folderu przesyłania.</translation>
    </message>
    <message>
        <source>Save error</source>
        <translation>Błąd zapisu</translation>
    </message>
    <message>
        <source>License plate number already exists.</source>
        <translation>Numer rejestracyjny już istnieje.</translation>
    </message>
    <message>
        <source>The card is already assigned to the current user.</source>
        <translation>Karta jest już przypisana do bieżącego użytkownika.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AbstractBagcheckDetailsView</name>
    <message>
        <source>Select a location</source>
        <translation>Wybierz lokalizację</translation>
    </message>
    <message>
        <source>Not editing</source>
        <translation>Nie w trakcie edycji</translation>
    </message>
    <message>
        <source>The location has no configuration</source>
        <translation>Lokalizacja nie ma konfiguracji</translation>
    </message>
    <message>
        <source>No item selected</source>
        <translation>Nie wybrano elementu</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nowy</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Add random checking rule</source>
        <translation>Dodaj regułę losowej kontroli</translation>
    </message>
    <message>
        <source>Edit random checking group</source>
        <translation>Edytuj grupę losowej kontroli</translation>
    </message>
    <message>
        <source>Duplicated rule</source>
        <translation>Zduplikowana reguła</translation>
    </message>
    <message>
        <source>More than one rule is applied to at least one group!</source>
        <translation>Co najmniej do jednej grupy zastosowano więcej niż jedną regułę!</translation>
    </message>
    <message>
        <source>A group with an applied rule can not be selected as exception!</source>
        <translation>Grupy z zastosowaną regułą nie można wybrać jako wyjątku!</translation>
    </message>
    <message>
        <source>Exceptions</source>
        <translation>Wyjątki</translation>
    </message>
    <message>
        <source>&lt;strong&gt;Bagcheck:&lt;/strong&gt;&lt;br/&gt;In case of bagcheck the checked person cannot try again. &lt;br/&gt;If blocking is set, we wait for the required signal on the selected input.&lt;br/&gt;(Usually the security guard pushes a button).&lt;br/&gt;&lt;br/&gt;&lt;strong&gt;Other inspection:&lt;/strong&gt;&lt;br/&gt;For example scale or ESD check in factories, the checked person can try it again limitless.&lt;br/&gt;The contact have to arrive to the selected input &lt;br/&gt;within the set time after identification. Otherwise the entry is denied.</source>
        <translation>&lt;strong&gt;Kontrola bagażu:&lt;/strong&gt;&lt;br/&gt;W przypadku kontroli bagażu kontrolowana osoba nie może spróbować ponownie. &lt;br/&gt;Jeśli ustawiono blokowanie, czekamy na wymagany sygnał na wybranym wejściu.&lt;br/&gt;(Zwykle ochroniarz naciska przycisk).&lt;br/&gt;&lt;br/&gt;&lt;strong&gt;Inna kontrola:&lt;/strong&gt;&lt;br/&gt;Na przykład waga lub kontrola ESD w zakładach: kontrolowana osoba może próbować bez ograniczeń.&lt;br/&gt;Sygnał styku musi dotrzeć do wybranego wejścia &lt;br/&gt;w ustawionym czasie po identyfikacji. W przeciwnym razie wejście zostaje odmówione.</translation>
    </message>
    <message>
        <source>The signal of the inspecting device have to arrive to the selected AUX input whithin the timeframe, otherwise the entry is denied.</source>
        <translation>Sygnał urządzenia kontrolnego musi dotrzeć do wybranego wejścia AUX w wyznaczonym czasie, w przeciwnym razie wejście zostaje odmówione.</translation>
    </message>
    <message>
        <source>Changing the operation mode (NO/NC) of AUX input will affect other random checking rules.&lt;br/&gt;Affected readers:&lt;ul&gt;%1&lt;/ul&gt;</source>
        <translation>Zmiana trybu pracy (NO/NC) wejścia AUX wpłynie na inne reguły losowej kontroli.&lt;br/&gt;Dotknięte czytniki:&lt;ul&gt;%1&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Changing the timer of AUX relay will affect other random checking rules.&lt;br/&gt;Affected readers:&lt;ul&gt;%1&lt;/ul&gt;</source>
        <translation>Zmiana timera przekaźnika AUX wpłynie na inne reguły losowej kontroli.&lt;br/&gt;Dotknięte czytniki:&lt;ul&gt;%1&lt;/ul&gt;</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AbstractBagcheckPage</name>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Failed to save changes.</source>
        <translation>Nie udało się zapisać zmian.</translation>
    </message>
    <message>
        <source>Your changes are kept; save them again or revert them.</source>
        <translation>Zmiany zostały zachowane; zapisz je ponownie lub je cofnij.</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Lokalizacje</translation>
    </message>
    <message>
        <source>No locations available.&lt;br/&gt;Please add controllers before setting up advanced features!</source>
        <translation>Brak dostępnych lokalizacji.&lt;br/&gt;Przed skonfigurowaniem funkcji zaawansowanych dodaj kontrolery!</translation>
    </message>
    <message>
        <source>Has active random checking configuration</source>
        <translation>Ma aktywną konfigurację losowej kontroli</translation>
    </message>
    <message>
        <source>Has disabled random checking configuration</source>
        <translation>Ma wyłączoną konfigurację losowej kontroli</translation>
    </message>
    <message>
        <source>disable all</source>
        <translation>wyłącz wszystkie</translation>
    </message>
    <message>
        <source>You have no access to this function</source>
        <translation>Nie masz dostępu do tej funkcji</translation>
    </message>
    <message>
        <source>The view is under editing</source>
        <translation>Widok jest w trakcie edycji</translation>
    </message>
    <message>
        <source>There is no config for reader</source>
        <translation>Brak konfiguracji dla czytnika</translation>
    </message>
    <message>
        <source>enable all</source>
        <translation>włącz wszystkie</translation>
    </message>
    <message>
        <source>Do you really want to disable every random checking configuration?</source>
        <translation>Czy na pewno chcesz wyłączyć wszystkie konfiguracje losowej kontroli?</translation>
    </message>
    <message>
        <source>The random checking configurations could not be changed.</source>
        <translation>Nie udało się zmienić konfiguracji losowej kontroli.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AbstractEditActivityDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Edit activity</source>
        <translation>Edytuj aktywność</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>Surowe</translation>
    </message>
    <message>
        <source>Accepted</source>
        <translation>Zaakceptowane</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Przedział</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Od</translation>
    </message>
    <message>
        <source>H:mm:ss</source>
        <translation>H:mm:ss</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Fixed end</source>
        <translation>Stały koniec</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>Aktywność</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategoria</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Domyślne</translation>
    </message>
    <message>
        <source>No activity code</source>
        <translation>Brak kodu aktywności</translation>
    </message>
    <message>
        <source>Until next activity (%1)</source>
        <translation>Do następnej aktywności (%1)</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>niedostępne</translation>
    </message>
    <message>
        <source>Invalid start time</source>
        <translation>Nieprawidłowy czas rozpoczęcia</translation>
    </message>
    <message>
        <source>Invalid end time</source>
        <translation>Nieprawidłowy czas zakończenia</translation>
    </message>
    <message>
        <source>Start time (%1) has to be earlier than end time (%2)</source>
        <translation>Czas rozpoczęcia (%1) musi być wcześniejszy niż czas zakończenia (%2)</translation>
    </message>
    <message>
        <source>There is no next activity for activity end alignment</source>
        <translation>Brak następnej aktywności, do której można wyrównać koniec aktywności</translation>
    </message>
    <message>
        <source>Unable to move an edited interval beyond it&apos;s original bounds. &lt;br/&gt;To move an interval properly, please insert a new interval at &lt;br/&gt;the desired time, and delete it from it&apos;s current position.</source>
        <translation>Nie można przesunąć edytowanego przedziału poza jego pierwotne granice. &lt;br/&gt;Aby prawidłowo przesunąć przedział, wstaw nowy przedział &lt;br/&gt;w wybranym czasie i usuń go z obecnego miejsca.</translation>
    </message>
    <message>
        <source>The selected timeframe has been handled by the last day&apos;s shift, &lt;br/&gt; you can not edit in that timeframe.</source>
        <translation>Wybrany przedział czasu został obsłużony przez zmianę z poprzedniego dnia, &lt;br/&gt; nie można w nim edytować.</translation>
    </message>
    <message>
        <source>The selected timeframe is out of the bounds of the current shift, &lt;br/&gt; you can not edit in that timeframe.</source>
        <translation>Wybrany przedział czasu wykracza poza granice bieżącej zmiany, &lt;br/&gt; nie można w nim edytować.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AbstractLoginDialog</name>
    <message>
        <source>Unknown error occurred during the connection.</source>
        <translation>Podczas łączenia wystąpił nieznany błąd.</translation>
    </message>
    <message>
        <source>Invalid username or password.</source>
        <translation>Nieprawidłowa nazwa użytkownika lub hasło.</translation>
    </message>
    <message>
        <source>Brute-force protection active. Please try again later.</source>
        <translation>Aktywna ochrona przed zgadywaniem haseł. Spróbuj ponownie później.</translation>
    </message>
    <message>
        <source>This client is incompatible with the server.</source>
        <translation>Ten klient jest niezgodny z serwerem.</translation>
    </message>
    <message>
        <source>The server supplied an invalid SSL certificate.</source>
        <translation>Serwer przedstawił nieprawidłowy certyfikat SSL.</translation>
    </message>
    <message>
        <source>No operator exists with given LDAP identifier.</source>
        <translation>Nie ma operatora o podanym identyfikatorze LDAP.</translation>
    </message>
    <message>
        <source>Cannot connect to auth server.</source>
        <translation>Nie można połączyć się z serwerem uwierzytelniania.</translation>
    </message>
    <message>
        <source>Plugin required to connect: </source>
        <translation>Do połączenia wymagana jest wtyczka: </translation>
    </message>
    <message>
        <source>Server missing required plugin: </source>
        <translation>Na serwerze brakuje wymaganej wtyczki: </translation>
    </message>
    <message>
        <source>No authentication token received.</source>
        <translation>Nie otrzymano tokenu uwierzytelniania.</translation>
    </message>
    <message>
        <source>Database path error</source>
        <translation>Błąd ścieżki bazy danych</translation>
    </message>
    <message>
        <source>Database file not exists</source>
        <translation>Plik bazy danych nie istnieje</translation>
    </message>
    <message>
        <source>The selected database file no longer exists.</source>
        <translation>Wybrany plik bazy danych już nie istnieje.</translation>
    </message>
    <message>
        <source>Database name: </source>
        <translation>Nazwa bazy danych: </translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Połącz</translation>
    </message>
    <message>
        <source>Connection name</source>
        <translation>Nazwa połączenia</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Konfiguracja</translation>
    </message>
    <message>
        <source>The identity provider refused the log-in (%1).</source>
        <translation>Dostawca tożsamości odrzucił logowanie (%1).</translation>
    </message>
    <message>
        <source>The first log-in creates the administrator, whose password must be 5-50 characters long.</source>
        <translation>Pierwsze logowanie tworzy administratora, którego hasło musi mieć od 5 do 50 znaków.</translation>
    </message>
    <message>
        <source>The first log-in creates the administrator, whose name must be 3-20 English letters and digits, starting with a letter.</source>
        <translation>Pierwsze logowanie tworzy administratora, którego nazwa musi mieć od 3 do 20 angielskich liter i cyfr i zaczynać się od litery.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AbstractPublishCardDialog</name>
    <message>
        <source>Manage photo</source>
        <translation>Zarządzanie zdjęciem</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>This operation will reset the ticket rule&apos;s remaining entries for this user as well as restarting the card&apos;s validity.
 Are you sure you want to continue?</source>
        <translation>Ta operacja wyzeruje pozostałą liczbę wejść z reguły karnetu dla tego użytkownika oraz rozpocznie od nowa okres ważności karty.
 Czy na pewno chcesz kontynuować?</translation>
    </message>
    <message>
        <source>%1/%2</source>
        <translation>%1/%2</translation>
    </message>
    <message>
        <source>No user selected</source>
        <translation>Nie wybrano użytkownika</translation>
    </message>
    <message>
        <source>Please select a user before reading a card</source>
        <translation>Przed odczytem karty wybierz użytkownika</translation>
    </message>
    <message>
        <source>The card is already assigned to the current user.</source>
        <translation>Karta jest już przypisana do bieżącego użytkownika.</translation>
    </message>
    <message>
        <source>Save error - Invalid user</source>
        <translation>Błąd zapisu - nieprawidłowy użytkownik</translation>
    </message>
    <message>
        <source>Visitors must have a name</source>
        <translation>Gość musi mieć nazwę</translation>
    </message>
    <message>
        <source>Invalid card validity</source>
        <translation>Nieprawidłowa ważność karty</translation>
    </message>
    <message>
        <source>Card validity can&apos;t start in the past</source>
        <translation>Ważność karty nie może zaczynać się w przeszłości</translation>
    </message>
    <message>
        <source>Publishing error</source>
        <translation>Błąd wydawania</translation>
    </message>
    <message>
        <source>Publishing a temporary card immediately is not possible, please save the recycle operation first, even if the card is added and recycled in this session!</source>
        <translation>Natychmiastowe wydanie karty tymczasowej nie jest możliwe. Najpierw zapisz operację odzyskania, nawet jeśli karta została dodana i odzyskana w tej sesji!</translation>
    </message>
    <message>
        <source>No change</source>
        <translation>Brak zmian</translation>
    </message>
    <message>
        <source>Unable to publish cards, no change occurred</source>
        <translation>Nie można wydać kart, nie wprowadzono żadnych zmian</translation>
    </message>
    <message>
        <source>No change occurred</source>
        <translation>Nie wprowadzono żadnych zmian</translation>
    </message>
    <message>
        <source>Not allowed to be guest vehicle</source>
        <translation>Niedozwolony jako pojazd gościa</translation>
    </message>
    <message>
        <source>Vehicle is not allowed to be used by guest users</source>
        <translation>Pojazd nie może być używany przez gości</translation>
    </message>
    <message>
        <source>Unspecified guest type is not available for visitors with cards</source>
        <translation>Nieokreślony typ gościa nie jest dostępny dla gości z kartami</translation>
    </message>
    <message>
        <source>Cards under editing</source>
        <translation>Karty w trakcie edycji</translation>
    </message>
    <message>
        <source>Do you want to add the entered card number?</source>
        <translation>Czy chcesz dodać wprowadzony numer karty?</translation>
    </message>
    <message>
        <source>Deactivate guest</source>
        <translation>Dezaktywuj gościa</translation>
    </message>
    <message>
        <source>You are about to recycle %1&apos;s only card.
Do you wish to deactivate %1?</source>
        <translation>Zamierzasz odzyskać jedyną kartę gościa %1.
Czy chcesz dezaktywować gościa %1?</translation>
    </message>
    <message>
        <source>Activate guest</source>
        <translation>Aktywuj gościa</translation>
    </message>
    <message>
        <source>You have assigned a card to an inactive guest.
Do you wish to activate %1?</source>
        <translation>Przypisano kartę nieaktywnemu gościowi.
Czy chcesz aktywować gościa %1?</translation>
    </message>
    <message>
        <source>Automatic upload failed</source>
        <translation>Automatyczne wysyłanie nie powiodło się</translation>
    </message>
    <message>
        <source>Unknown error occurred while trying to upload changes immediately, please upload them manually.</source>
        <translation>Podczas próby natychmiastowego wysłania zmian wystąpił nieznany błąd. Wyślij je ręcznie.</translation>
    </message>
    <message>
        <source>Ambiguous card operation</source>
        <translation>Niejednoznaczna operacja na karcie</translation>
    </message>
    <message>
        <source>The recycled and the added card to visitor %1 was the same.
Only the recycle process will be applied.</source>
        <translation>Karta odzyskana od gościa %1 i karta do niego dodana to ta sama karta.
Zostanie zastosowane tylko odzyskanie.</translation>
    </message>
    <message>
        <source>Error occurred during saving changes.</source>
        <translation>Wystąpił błąd podczas zapisywania zmian.</translation>
    </message>
    <message>
        <source>Error during saving</source>
        <translation>Błąd podczas zapisywania</translation>
    </message>
    <message>
        <source>Cannot extract exception</source>
        <translation>Nie można odczytać wyjątku</translation>
    </message>
    <message>
        <source>Invalid card type</source>
        <translation>Nieprawidłowy typ karty</translation>
    </message>
    <message>
        <source>Only guest and temporary cards can be recycled.</source>
        <translation>Odzyskać można tylko karty gości i karty tymczasowe.</translation>
    </message>
    <message>
        <source>Unable to find a replaced card</source>
        <translation>Nie można znaleźć zastąpionej karty</translation>
    </message>
    <message>
        <source>Can&apos;t find the replaced card for this temporary card.</source>
        <translation>Nie można znaleźć karty zastąpionej przez tę kartę tymczasową.</translation>
    </message>
    <message>
        <source>Inconsistency in cards</source>
        <translation>Niespójność kart</translation>
    </message>
    <message>
        <source>Card not found.</source>
        <translation>Nie znaleziono karty.</translation>
    </message>
    <message>
        <source>Card does not exist</source>
        <translation>Karta nie istnieje</translation>
    </message>
    <message>
        <source>Inconsistency</source>
        <translation>Niespójność</translation>
    </message>
    <message>
        <source>Different number of replacement and replaced cards.</source>
        <translation>Liczba kart zastępczych różni się od liczby kart zastąpionych.</translation>
    </message>
    <message>
        <source>Card replaces itself.</source>
        <translation>Karta zastępuje samą siebie.</translation>
    </message>
    <message>
        <source>Asymmetry in replaced and replacement cards.</source>
        <translation>Brak symetrii między kartami zastąpionymi a zastępczymi.</translation>
    </message>
    <message>
        <source>Invalid data</source>
        <translation>Nieprawidłowe dane</translation>
    </message>
    <message>
        <source>Cannot publish temporary cards without replacing an existing card.</source>
        <translation>Nie można wydać kart tymczasowych bez zastąpienia istniejącej karty.</translation>
    </message>
    <message>
        <source>Cannot publish temporary cards without a defined validity.</source>
        <translation>Nie można wydać kart tymczasowych bez określonej ważności.</translation>
    </message>
    <message>
        <source>Invalid card function.</source>
        <translation>Nieprawidłowa funkcja karty.</translation>
    </message>
    <message>
        <source>User not found.</source>
        <translation>Nie znaleziono użytkownika.</translation>
    </message>
    <message>
        <source>Error saving data.</source>
        <translation>Błąd zapisu danych.</translation>
    </message>
    <message>
        <source> Another administrator may have modified the card during the recycling process.</source>
        <translation> Inny administrator mógł zmodyfikować kartę w trakcie procesu odzyskiwania.</translation>
    </message>
    <message>
        <source>Duplicated e-mail address</source>
        <translation>Powtórzony adres e-mail</translation>
    </message>
    <message>
        <source>The given e-mail address is already used for another user.</source>
        <translation>Podany adres e-mail jest już używany przez innego użytkownika.</translation>
    </message>
    <message>
        <source>Upload error</source>
        <translation>Błąd przesyłania</translation>
    </message>
    <message>
        <source>Error saving photo for visitor. Please check upload folder configuration.</source>
        <translation>Błąd zapisu zdjęcia gościa. Sprawdź konfigurację folderu przesyłania.</translation>
    </message>
    <message>
        <source>License plate number already exists.</source>
        <translation>Numer rejestracyjny już istnieje.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AbstractWorkShiftTab</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Workshifts</source>
        <translation>Zmiany</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Poprzedni miesiąc</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Następny miesiąc</translation>
    </message>
    <message>
        <source>Hide filters</source>
        <translation>Ukryj filtry</translation>
    </message>
    <message>
        <source>Users&apos; monthly activities report</source>
        <translation>Miesięczny raport aktywności użytkowników</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksportuj</translation>
    </message>
    <message>
        <source>Reset filters</source>
        <translation>Resetuj filtry</translation>
    </message>
    <message>
        <source>Save filters</source>
        <translation>Zapisz filtry</translation>
    </message>
    <message>
        <source>Load filters</source>
        <translation>Wczytaj filtry</translation>
    </message>
    <message>
        <source>Load shifts</source>
        <translation>Wczytaj zmiany</translation>
    </message>
    <message>
        <source>Load shifts automatically</source>
        <translation>Wczytuj zmiany automatycznie</translation>
    </message>
    <message>
        <source>Work shifts</source>
        <translation>Zmiany robocze</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Dział</translation>
    </message>
    <message>
        <source>Worktime profile</source>
        <translation>Profil czasu pracy</translation>
    </message>
    <message>
        <source>Edit assignments</source>
        <translation>Edytuj przypisania</translation>
    </message>
    <message>
        <source>Assign detected shifts</source>
        <translation>Przypisz wykryte zmiany</translation>
    </message>
    <message>
        <source>Assign days off</source>
        <translation>Przypisz dni wolne</translation>
    </message>
    <message>
        <source>Right click on a cell to edit assignments</source>
        <translation>Kliknij komórkę prawym przyciskiem, aby edytować przypisania</translation>
    </message>
    <message>
        <source>You are editing another calendar now. You can&apos;t edit multiple calendars at the same time.</source>
        <translation>Edytujesz teraz inny kalendarz. Nie można edytować kilku kalendarzy jednocześnie.</translation>
    </message>
    <message>
        <source>(Users not in departments)</source>
        <translation>(Użytkownicy spoza działów)</translation>
    </message>
    <message>
        <source>(Users not in worktime profile)</source>
        <translation>(Użytkownicy bez profilu czasu pracy)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Editor is not open</source>
        <translation>Edytor nie jest otwarty</translation>
    </message>
    <message>
        <source>Nothing is selected</source>
        <translation>Nic nie zaznaczono</translation>
    </message>
    <message>
        <source>No full access to the selected date(s)</source>
        <translation>Brak pełnego dostępu do wybranych dat</translation>
    </message>
    <message>
        <source>One or more selected dates are locked</source>
        <translation>Co najmniej jedna z wybranych dat jest zablokowana</translation>
    </message>
    <message>
        <source>The selection has no detected shifts to assign</source>
        <translation>Zaznaczenie nie zawiera wykrytych zmian do przypisania</translation>
    </message>
    <message>
        <source>This feature needs full access for the reports page</source>
        <translation>Ta funkcja wymaga pełnego dostępu do strony raportów</translation>
    </message>
    <message>
        <source>Editor is open</source>
        <translation>Edytor jest otwarty</translation>
    </message>
    <message>
        <source>&lt;br/&gt; Days with delegacies:&lt;br/&gt;</source>
        <translation>&lt;br/&gt; Dni z delegacjami:&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Delegacy hidden</source>
        <translation>Ukryta delegacja</translation>
    </message>
    <message>
        <source>Some delegacies are hidden by day off entries. These delegacies will not be considered because of the active day-off, but they will remain in the calendar. %1</source>
        <translation>Niektóre delegacje są zasłonięte wpisami dni wolnych. Z powodu aktywnego dnia wolnego nie będą uwzględniane, ale pozostaną w kalendarzu. %1</translation>
    </message>
    <message>
        <source>Invalid report parameters</source>
        <translation>Nieprawidłowe parametry raportu</translation>
    </message>
    <message>
        <source>The report of the selected employee is not accessible.</source>
        <translation>Raport wybranego pracownika jest niedostępny.</translation>
    </message>
    <message>
        <source>Export worktime shift calendar</source>
        <translation>Eksportuj kalendarz zmian</translation>
    </message>
    <message>
        <source>Export: %1</source>
        <translation>Eksport: %1</translation>
    </message>
    <message>
        <source>Use the document icon to open the exported file</source>
        <translation>Użyj ikony dokumentu, aby otworzyć wyeksportowany plik</translation>
    </message>
    <message>
        <source>The task did not finish properly, please try again!</source>
        <translation>Zadanie nie zakończyło się poprawnie, spróbuj ponownie!</translation>
    </message>
    <message>
        <source>Report is being generated.</source>
        <translation>Raport jest generowany.</translation>
    </message>
    <message numerus="yes">
        <source>%n user(s)</source>
        <translation>
            <numerusform>%n użytkownik</numerusform>
            <numerusform>%n użytkownicy</numerusform>
            <numerusform>%n użytkowników</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::AccessGroupsPage</name>
    <message>
        <source>Access groups</source>
        <translation>Grupy dostępu</translation>
    </message>
    <message>
        <source>Members</source>
        <translation>Członkowie</translation>
    </message>
    <message>
        <source>Editing users</source>
        <translation>Edycja użytkowników</translation>
    </message>
    <message>
        <source>Failed to unassign users because some of them are edited at the moment. Please try again later</source>
        <translation>Nie udało się usunąć użytkowników z grupy, ponieważ niektórzy z nich są właśnie edytowani. Spróbuj ponownie później</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>Identyfikator</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Validity</source>
        <translation>Ważność</translation>
    </message>
    <message>
        <source>Access group</source>
        <translation>Grupa dostępu</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Brak</translation>
    </message>
    <message>
        <source>(Users not in group)</source>
        <translation>(Użytkownicy spoza grup)</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nowa</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Change group</source>
        <translation>Zmień grupę</translation>
    </message>
    <message>
        <source>No user selected</source>
        <translation>Nie wybrano użytkownika</translation>
    </message>
    <message>
        <source>Remove from group</source>
        <translation>Usuń z grupy</translation>
    </message>
    <message>
        <source>Exactly one group must be selected</source>
        <translation>Należy wybrać dokładnie jedną grupę</translation>
    </message>
    <message>
        <source>Selection contains a built in item </source>
        <translation>Zaznaczenie zawiera element wbudowany </translation>
    </message>
    <message>
        <source>No group selected</source>
        <translation>Nie wybrano grupy</translation>
    </message>
    <message>
        <source>Selection contains a built in item</source>
        <translation>Zaznaczenie zawiera element wbudowany</translation>
    </message>
    <message>
        <source>One or more selected rows are not users</source>
        <translation>Co najmniej jeden z zaznaczonych wierszy nie jest użytkownikiem</translation>
    </message>
    <message>
        <source>None of the selected users are in an access group</source>
        <translation>Żaden z zaznaczonych użytkowników nie należy do grupy dostępu</translation>
    </message>
    <message>
        <source>New access group</source>
        <translation>Nowa grupa dostępu</translation>
    </message>
    <message>
        <source>Edit access group</source>
        <translation>Edycja grupy dostępu</translation>
    </message>
    <message>
        <source>Change access group</source>
        <translation>Zmiana grupy dostępu</translation>
    </message>
    <message>
        <source>Delete access group?</source>
        <translation>Usunąć grupę dostępu?</translation>
    </message>
    <message>
        <source>Do you really want to delete selected access group(s)?</source>
        <translation>Czy na pewno usunąć zaznaczone grupy dostępu?</translation>
    </message>
    <message>
        <source>Remove from group?</source>
        <translation>Usunąć z grupy?</translation>
    </message>
    <message>
        <source>Do you really want to remove the selected user(s) from access group?</source>
        <translation>Czy na pewno usunąć zaznaczonych użytkowników z grupy dostępu?</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AccessMapPage</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Special cards</source>
        <translation>Karty specjalne</translation>
    </message>
    <message>
        <source>Editing in progress</source>
        <translation>Trwa edycja</translation>
    </message>
    <message>
        <source>Access map editing is in progress. Please finish editing before changing special card settings</source>
        <translation>Trwa edycja mapy dostępu. Zakończ edycję przed zmianą ustawień kart specjalnych</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AccessMapWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>save and upload</source>
        <translation>zapisz i wyślij</translation>
    </message>
    <message>
        <source>Table of access privileges</source>
        <translation>Tabela uprawnień dostępu</translation>
    </message>
    <message>
        <source>Open in window</source>
        <translation>Otwórz w oknie</translation>
    </message>
    <message>
        <source>Hide filters</source>
        <translation>Ukryj filtry</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>Save filters</source>
        <translation>Zapisz filtry</translation>
    </message>
    <message>
        <source>Load filters</source>
        <translation>Wczytaj filtry</translation>
    </message>
    <message>
        <source>Reset filters</source>
        <translation>Resetuj filtry</translation>
    </message>
    <message>
        <source>Show empty zones/groups</source>
        <translation>Pokaż puste strefy/grupy</translation>
    </message>
    <message>
        <source>Access map</source>
        <translation>Mapa dostępu</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Przywróć</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Podmiot</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Lokalizacja</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Użytkownicy</translation>
    </message>
    <message>
        <source>Access groups</source>
        <translation>Grupy dostępu</translation>
    </message>
    <message>
        <source>Guest Types</source>
        <translation>Typy gości</translation>
    </message>
    <message>
        <source>Vehicles</source>
        <translation>Pojazdy</translation>
    </message>
    <message>
        <source>Vehicle groups</source>
        <translation>Grupy pojazdów</translation>
    </message>
    <message>
        <source>Access zones</source>
        <translation>Strefy dostępu</translation>
    </message>
    <message>
        <source>Readers</source>
        <translation>Czytniki</translation>
    </message>
    <message>
        <source>Vehicle entry points</source>
        <translation>Punkty wjazdu pojazdów</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>Only 3 external access map windows are supported.</source>
        <translation>Obsługiwane są maksymalnie 3 zewnętrzne okna mapy dostępu.</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Pokaż</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Godzina</translation>
    </message>
    <message>
        <source>Desired privileges</source>
        <translation>Żądane uprawnienia</translation>
    </message>
    <message>
        <source>Uploaded privileges</source>
        <translation>Przesłane uprawnienia</translation>
    </message>
    <message>
        <source>Hide overview</source>
        <translation>Ukryj podgląd</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Zaznacz wszystko</translation>
    </message>
    <message>
        <source>Show overview</source>
        <translation>Pokaż podgląd</translation>
    </message>
    <message>
        <source>&lt;p&gt;No privileges are defined in the system.&lt;/p&gt;&lt;div style=&quot;text-align: left;&quot;&gt;&lt;ol&gt;&lt;li&gt;Create or import users in &apos;Users and departments&apos; page.&lt;/li&gt;&lt;li&gt;Set up controllers in &apos;Controllers&apos; page.&lt;/li&gt;&lt;li&gt;Create your time profiles in &apos;Time profiles&apos; page.&lt;/li&gt;&lt;li&gt;Set up the privileges in &apos;Access privileges&apos; page.&lt;/li&gt;&lt;/ol&gt;&lt;/div&gt;</source>
        <translation>&lt;p&gt;W systemie nie zdefiniowano żadnych uprawnień.&lt;/p&gt;&lt;div style=&quot;text-align: left;&quot;&gt;&lt;ol&gt;&lt;li&gt;Utwórz lub zaimportuj użytkowników na stronie &apos;Użytkownicy i działy&apos;.&lt;/li&gt;&lt;li&gt;Skonfiguruj kontrolery na stronie &apos;Kontrolery&apos;.&lt;/li&gt;&lt;li&gt;Utwórz profile czasowe na stronie &apos;Profile czasowe&apos;.&lt;/li&gt;&lt;li&gt;Skonfiguruj uprawnienia na stronie &apos;Uprawnienia dostępu&apos;.&lt;/li&gt;&lt;/ol&gt;&lt;/div&gt;</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AccessPrivilegeTab</name>
    <message>
        <source>Subjects</source>
        <translation>Podmioty</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Lokalizacje</translation>
    </message>
    <message>
        <source>Access privileges</source>
        <translation>Uprawnienia dostępu</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Podmiot</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Lokalizacja</translation>
    </message>
    <message>
        <source>Timeprofile</source>
        <translation>Profil czasowy</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Brak</translation>
    </message>
    <message>
        <source>Grantor</source>
        <translation>Nadający</translation>
    </message>
    <message>
        <source>Granted on</source>
        <translation>Data nadania</translation>
    </message>
    <message>
        <source>Access zones</source>
        <translation>Strefy dostępu</translation>
    </message>
    <message>
        <source>Readers</source>
        <translation>Czytniki</translation>
    </message>
    <message>
        <source>Vehicle entry points</source>
        <translation>Punkty wjazdu pojazdów</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Użytkownicy</translation>
    </message>
    <message>
        <source>Access groups</source>
        <translation>Grupy dostępu</translation>
    </message>
    <message>
        <source>Vehicles</source>
        <translation>Pojazdy</translation>
    </message>
    <message>
        <source>Vehicle groups</source>
        <translation>Grupy pojazdów</translation>
    </message>
    <message>
        <source>Change privileges</source>
        <translation>Zmień uprawnienia</translation>
    </message>
    <message>
        <source>No row selected</source>
        <translation>Nie zaznaczono żadnego wiersza</translation>
    </message>
    <message>
        <source>Selected row is built in</source>
        <translation>Zaznaczony wiersz jest wbudowany</translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation>Odbierz</translation>
    </message>
    <message>
        <source>View by locations</source>
        <translation>Widok według lokalizacji</translation>
    </message>
    <message>
        <source>View by subjects</source>
        <translation>Widok według podmiotów</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>The selected access privileges will be revoked. Continue?</source>
        <translation>Zaznaczone uprawnienia dostępu zostaną odebrane. Kontynuować?</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AccessPrivilegesPage</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>New privileges</source>
        <translation>Nowe uprawnienia</translation>
    </message>
    <message>
        <source>Special cards</source>
        <translation>Karty specjalne</translation>
    </message>
    <message>
        <source>Add Privileges</source>
        <translation>Dodaj uprawnienia</translation>
    </message>
    <message>
        <source>Change Privileges</source>
        <translation>Zmień uprawnienia</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AddAccessGroupDialog</name>
    <message>
        <source>Access group</source>
        <translation>Grupa dostępu</translation>
    </message>
    <message>
        <source>Access group name</source>
        <translation>Nazwa grupy dostępu</translation>
    </message>
    <message>
        <source>Upload immediately</source>
        <translation>Prześlij natychmiast</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Użytkownicy</translation>
    </message>
    <message>
        <source>Members</source>
        <translation>Członkowie</translation>
    </message>
    <message>
        <source>Change access group</source>
        <translation>Zmiana grupy dostępu</translation>
    </message>
    <message>
        <source>Add new access group</source>
        <translation>Dodaj nową grupę dostępu</translation>
    </message>
    <message>
        <source>(None)</source>
        <translation>(Brak)</translation>
    </message>
    <message>
        <source>Invalid access group name.</source>
        <translation>Nieprawidłowa nazwa grupy dostępu.</translation>
    </message>
    <message>
        <source>The name has already been taken</source>
        <translation>Ta nazwa jest już zajęta</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AddLPRDialogBase</name>
    <message>
        <source>License plate recognizer</source>
        <translation>Czytnik tablic rejestracyjnych</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Ogólne</translation>
    </message>
    <message>
        <source>LPR Type</source>
        <translation>Typ czytnika tablic</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>Adres IP</translation>
    </message>
    <message>
        <source>Number of channels</source>
        <translation>Liczba kanałów</translation>
    </message>
    <message>
        <source>Data port</source>
        <translation>Port danych</translation>
    </message>
    <message>
        <source>Controller port</source>
        <translation>Port kontrolera</translation>
    </message>
    <message>
        <source>Readers by channel</source>
        <translation>Czytniki według kanałów</translation>
    </message>
    <message>
        <source>The LPR must have a name between 2 and 50 characters.</source>
        <translation>Nazwa czytnika tablic musi mieć od 2 do 50 znaków.</translation>
    </message>
    <message>
        <source>Every channel must have a valid access mode</source>
        <translation>Każdy kanał musi mieć prawidłowy tryb dostępu</translation>
    </message>
    <message>
        <source>Only one reader is allowed to be set when access mode
is &quot;License plate only&quot; or &quot;User OR license plate&quot;</source>
        <translation>Można ustawić tylko jeden czytnik, gdy tryb dostępu
to &quot;Tylko tablica rejestracyjna&quot; lub &quot;Użytkownik LUB tablica rejestracyjna&quot;</translation>
    </message>
    <message>
        <source>Your data port is already used by another LPR.
Please choose a different port!</source>
        <translation>Port danych jest już używany przez inny czytnik tablic.
Wybierz inny port!</translation>
    </message>
    <message>
        <source>Your controller port is already used by another LPR.
Please choose a different port!</source>
        <translation>Port sterujący jest już używany przez inny czytnik tablic.
Wybierz inny port!</translation>
    </message>
    <message>
        <source>Your data port is the same as your controller port.
Please choose unique ports!</source>
        <translation>Port danych jest taki sam jak port sterujący.
Wybierz różne porty!</translation>
    </message>
    <message>
        <source>The IP address of the LPR is not valid.</source>
        <translation>Adres IP czytnika tablic jest nieprawidłowy.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AddTimeProfileDialog</name>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Timelines:</source>
        <translation>Osie czasu:</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Kolor</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>Reguły</translation>
    </message>
    <message>
        <source>Door timelines (max N) - default operation is X</source>
        <translation>Osie czasu drzwi (maks. N) - domyślny tryb działania to X</translation>
    </message>
    <message>
        <source>font-size: 11px; font-family: &quot;Open Sans&quot;;</source>
        <translation>font-size: 11px; font-family: &quot;Open Sans&quot;;</translation>
    </message>
    <message>
        <source>No range.</source>
        <translation>Brak przedziału.</translation>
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
        <translation>Podgląd</translation>
    </message>
    <message>
        <source>Allowed time ranges (max %1)</source>
        <translation>Dozwolone przedziały czasu (maks. %1)</translation>
    </message>
    <message>
        <source>No ranges defined yet.</source>
        <translation>Nie zdefiniowano jeszcze żadnych przedziałów.</translation>
    </message>
    <message>
        <source>There are timelines with no allowed ranges defined. They will deny access daylong by default. Continue?</source>
        <translation>Istnieją osie czasu bez zdefiniowanych dozwolonych przedziałów. Domyślnie będą one odmawiać dostępu przez cały dzień. Kontynuować?</translation>
    </message>
    <message>
        <source>Time profiles must have at least one timeline.</source>
        <translation>Profil czasowy musi mieć co najmniej jedną oś czasu.</translation>
    </message>
    <message>
        <source>The timeprofile will be displayed with the selected color on the access map for visiblity</source>
        <translation>Profil czasowy będzie wyświetlany na mapie dostępu w wybranym kolorze, aby był lepiej widoczny</translation>
    </message>
    <message>
        <source>%1 Clone</source>
        <translation>%1 - klon</translation>
    </message>
    <message>
        <source>Time profiles must have a name between 3 and 50 characters.</source>
        <translation>Nazwa profilu czasowego musi mieć od 3 do 50 znaków.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AddUserDialogVexa</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Basic info</source>
        <translation>Podstawowe informacje</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Wyłączony</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Wyłącz</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Imię</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Nazwisko</translation>
    </message>
    <message>
        <source>Displayed name</source>
        <translation>Wyświetlana nazwa</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Dział</translation>
    </message>
    <message>
        <source>Job title</source>
        <translation>Stanowisko</translation>
    </message>
    <message>
        <source>Access group</source>
        <translation>Grupa dostępu</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Numer telefonu</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Język</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>ID użytkownika</translation>
    </message>
    <message>
        <source>(not available)</source>
        <translation>(niedostępne)</translation>
    </message>
    <message>
        <source>PIN code</source>
        <translation>Kod PIN</translation>
    </message>
    <message>
        <source>Validity</source>
        <translation>Ważność</translation>
    </message>
    <message>
        <source>yyyy.MM.dd</source>
        <translation>dd.MM.yyyy</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Valid to</source>
        <translation>Ważny do</translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation>Nieokreślona</translation>
    </message>
    <message>
        <source>Handicapped</source>
        <translation>Niepełnosprawny</translation>
    </message>
    <message>
        <source>Change photo</source>
        <translation>Zmień zdjęcie</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Zdjęcie</translation>
    </message>
    <message>
        <source>Additional info</source>
        <translation>Dodatkowe informacje</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>Płeć</translation>
    </message>
    <message>
        <source>Date of birth</source>
        <translation>Data urodzenia</translation>
    </message>
    <message>
        <source>ID number</source>
        <translation>Numer dowodu osobistego</translation>
    </message>
    <message>
        <source>Employee number</source>
        <translation>Numer pracownika</translation>
    </message>
    <message>
        <source>FEOR</source>
        <translation>FEOR</translation>
    </message>
    <message>
        <source>Qualifications</source>
        <translation>Kwalifikacje</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Lokalizacja</translation>
    </message>
    <message>
        <source>Office/Room number</source>
        <translation>Biuro/numer pokoju</translation>
    </message>
    <message>
        <source>Nationality</source>
        <translation>Obywatelstwo</translation>
    </message>
    <message>
        <source>Tax number</source>
        <translation>Numer identyfikacji podatkowej</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adres</translation>
    </message>
    <message>
        <source>LDAP identifier</source>
        <translation>Identyfikator LDAP</translation>
    </message>
    <message>
        <source>External Id</source>
        <translation>Identyfikator zewnętrzny</translation>
    </message>
    <message>
        <source>Card settings</source>
        <translation>Ustawienia kart</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>Karty</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Save and continue</source>
        <translation>Zapisz i kontynuuj</translation>
    </message>
    <message>
        <source>Upload immediately</source>
        <translation>Prześlij natychmiast</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AdvancedControllersTabBase</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Controllers</source>
        <translation>Kontrolery</translation>
    </message>
    <message>
        <source>No controllers available.&lt;br/&gt;Please add controllers before setting up advanced features!</source>
        <translation>Brak dostępnych kontrolerów.&lt;br/&gt;Dodaj kontrolery przed konfiguracją funkcji zaawansowanych!</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AlertCameraViewer</name>
    <message>
        <source>Outside</source>
        <translation>Na zewnątrz</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Wewnątrz</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AlertCardsView</name>
    <message>
        <source>Cameras</source>
        <translation>Kamery</translation>
    </message>
    <message>
        <source>Dismiss all</source>
        <translation>Odrzuć wszystkie</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AlertViewer</name>
    <message>
        <source>Event</source>
        <translation>Zdarzenie</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Lokalizacja</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Odrzuć</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>Outside</source>
        <translation>Na zewnątrz</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Wewnątrz</translation>
    </message>
    <message>
        <source>Dismiss all</source>
        <translation>Odrzuć wszystkie</translation>
    </message>
    <message>
        <source>No alerts with cameras</source>
        <translation>Brak alarmów z kamerami</translation>
    </message>
    <message>
        <source>There are no alerts with assigned cameras.</source>
        <translation>Brak alarmów z przypisanymi kamerami.</translation>
    </message>
    <message>
        <source>yyyy.MM.dd hh:mm:ss</source>
        <translation>yyyy.MM.dd hh:mm:ss</translation>
    </message>
    <message>
        <source>Outside: </source>
        <translation>Na zewnątrz: </translation>
    </message>
    <message>
        <source>Inside: </source>
        <translation>Wewnątrz: </translation>
    </message>
</context>
<context>
    <name>sarvik::client::AlertWidget</name>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AlertsDashboardWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Last alert</source>
        <translation>Ostatni alarm</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Nieznane</translation>
    </message>
    <message>
        <source>No user</source>
        <translation>Brak użytkownika</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Alarmy</translation>
    </message>
    <message>
        <source>No alert</source>
        <translation>Brak alarmu</translation>
    </message>
    <message>
        <source>No last date</source>
        <translation>Brak daty</translation>
    </message>
    <message>
        <source>No last reader</source>
        <translation>Brak czytnika</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AnitPassbackAreaReaderSettings</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>%1: in</source>
        <translation>%1: wejście</translation>
    </message>
    <message>
        <source>%1: out</source>
        <translation>%1: wyjście</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AntiPassbackAreaDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Area settings</source>
        <translation>Ustawienia obszaru</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Wejście</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Wyjście</translation>
    </message>
    <message>
        <source>%1 - Antipassback area %2</source>
        <translation>%1 - Obszar anti-passback %2</translation>
    </message>
    <message numerus="yes">
        <source>%n reader(s) of this area cannot be listed here; they stay in the area.</source>
        <translation>
            <numerusform>%n czytnika tego obszaru nie można tu wyświetlić; pozostaje w obszarze.</numerusform>
            <numerusform>%n czytniki tego obszaru nie mogą być tu wyświetlone; pozostają w obszarze.</numerusform>
            <numerusform>%n czytników tego obszaru nie można tu wyświetlić; pozostają w obszarze.</numerusform>
        </translation>
    </message>
    <message>
        <source>Name cannot be empty.</source>
        <translation>Nazwa nie może być pusta.</translation>
    </message>
    <message>
        <source>Name&apos;s length must be between 3 and 50 characters.</source>
        <translation>Długość nazwy musi wynosić od 3 do 50 znaków.</translation>
    </message>
    <message>
        <source>At least one &apos;in&apos; and one &apos;out&apos; readers are necessary.</source>
        <translation>Wymagany jest co najmniej jeden czytnik „wejście” i jeden „wyjście”.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AntiPassbackControllersTab</name>
    <message>
        <source>Controller</source>
        <translation>Kontroler</translation>
    </message>
    <message>
        <source>Has active anti-passback configuration</source>
        <translation>Ma aktywną konfigurację anti-passback</translation>
    </message>
    <message>
        <source>Has disabled anti-passback configuration</source>
        <translation>Ma wyłączoną konfigurację anti-passback</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AntiPassbackDetailsView</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Anti-passback method</source>
        <translation>Metoda anti-passback</translation>
    </message>
    <message>
        <source>for</source>
        <translation>przez</translation>
    </message>
    <message>
        <source>Alert on violation</source>
        <translation>Alarm przy naruszeniu</translation>
    </message>
    <message>
        <source>Areas</source>
        <translation>Obszary</translation>
    </message>
    <message>
        <source>Area settings  - select an area</source>
        <translation>Ustawienia obszaru  - wybierz obszar</translation>
    </message>
    <message>
        <source>Prevent immediate returning</source>
        <translation>Zapobiegaj natychmiastowemu powrotowi</translation>
    </message>
    <message>
        <source>Anti-passback settings - select a controller</source>
        <translation>Ustawienia anti-passback - wybierz kontroler</translation>
    </message>
    <message>
        <source>Prevention mode</source>
        <translation>Tryb zapobiegania</translation>
    </message>
    <message>
        <source> sec</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Hold-up delay</source>
        <translation>Opóźnienie blokady</translation>
    </message>
    <message>
        <source>Return time</source>
        <translation>Czas powrotu</translation>
    </message>
    <message>
        <source>Exceptions</source>
        <translation>Wyjątki</translation>
    </message>
    <message>
        <source>Global and controller local settings can&apos;t be edited at the same time!</source>
        <translation>Ustawień globalnych i lokalnych kontrolera nie można edytować jednocześnie!</translation>
    </message>
    <message>
        <source>Anti-passback settings - %1</source>
        <translation>Ustawienia anti-passback - %1</translation>
    </message>
    <message>
        <source>Area settings%1%2</source>
        <translation>Ustawienia obszaru%1%2</translation>
    </message>
    <message>
        <source>No controller selected</source>
        <translation>Nie wybrano kontrolera</translation>
    </message>
    <message>
        <source>Select a controller first</source>
        <translation>Najpierw wybierz kontroler</translation>
    </message>
    <message>
        <source>Anti-passback area</source>
        <translation>Obszar anti-passback</translation>
    </message>
    <message>
        <source>There are not enough free readers to create a new area.</source>
        <translation>Za mało wolnych czytników, aby utworzyć nowy obszar.</translation>
    </message>
    <message>
        <source>Add new anti-passback configuration</source>
        <translation>Dodaj nową konfigurację anti-passback</translation>
    </message>
    <message>
        <source>Edit anti-passback configuration</source>
        <translation>Edytuj konfigurację anti-passback</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AntiPassbackPageVexa</name>
    <message>
        <source>disable all</source>
        <translation>wyłącz wszystkie</translation>
    </message>
    <message>
        <source>reset all</source>
        <translation>resetuj wszystkie</translation>
    </message>
    <message>
        <source>enable all</source>
        <translation>włącz wszystkie</translation>
    </message>
    <message>
        <source>Requires privilege</source>
        <translation>Wymaga uprawnienia</translation>
    </message>
    <message>
        <source>Tab is under editing.</source>
        <translation>Karta jest w trakcie edycji.</translation>
    </message>
    <message>
        <source>None of the tabs has config.</source>
        <translation>Żadna z kart nie ma konfiguracji.</translation>
    </message>
    <message>
        <source>Enable all anti-passback areas</source>
        <translation>Włącz wszystkie obszary anti-passback</translation>
    </message>
    <message>
        <source>Disable all anti-passback areas</source>
        <translation>Wyłącz wszystkie obszary anti-passback</translation>
    </message>
    <message>
        <source>Do you want to enable every anti-passback area of every controller?</source>
        <translation>Czy włączyć każdy obszar anti-passback każdego kontrolera?</translation>
    </message>
    <message>
        <source>Do you want to disable every anti-passback area of every controller?</source>
        <translation>Czy wyłączyć każdy obszar anti-passback każdego kontrolera?</translation>
    </message>
    <message>
        <source>The anti-passback areas could not be changed.</source>
        <translation>Nie udało się zmienić obszarów anti-passback.</translation>
    </message>
    <message>
        <source>Reset all location information</source>
        <translation>Resetuj wszystkie informacje o lokalizacji</translation>
    </message>
    <message>
        <source>This will reset all users&apos; location. Continue?</source>
        <translation>Spowoduje to zresetowanie lokalizacji wszystkich użytkowników. Kontynuować?</translation>
    </message>
    <message>
        <source>The users&apos; locations could not be reset.</source>
        <translation>Nie udało się zresetować lokalizacji użytkowników.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AssignDoorProfileDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Select door profile: </source>
        <translation>Wybierz profil drzwi: </translation>
    </message>
    <message>
        <source>Door profile</source>
        <translation>Profil drzwi</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Od:</translation>
    </message>
    <message>
        <source>From time</source>
        <translation>Godzina początkowa</translation>
    </message>
    <message>
        <source>HH:mm</source>
        <translation>HH:mm</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Do:</translation>
    </message>
    <message>
        <source>To time</source>
        <translation>Godzina końcowa</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Bez limitu</translation>
    </message>
    <message>
        <source>Select doors:</source>
        <translation>Wybierz drzwi:</translation>
    </message>
    <message>
        <source>All time managers:</source>
        <translation>Zarządcy na cały okres:</translation>
    </message>
    <message>
        <source>Do not change managers</source>
        <translation>Nie zmieniaj zarządców</translation>
    </message>
    <message>
        <source>Change managers</source>
        <translation>Zmień zarządców</translation>
    </message>
    <message>
        <source>Doors</source>
        <translation>Drzwi</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Użytkownicy</translation>
    </message>
    <message>
        <source>The managers will remain the same on every door</source>
        <translation>Zarządcy pozostaną bez zmian na wszystkich drzwiach</translation>
    </message>
    <message>
        <source>No door selected</source>
        <translation>Nie wybrano drzwi</translation>
    </message>
    <message>
        <source>At least one door must be selected!</source>
        <translation>Należy wybrać co najmniej jedne drzwi!</translation>
    </message>
    <message>
        <source>No door profile selected</source>
        <translation>Nie wybrano profilu drzwi</translation>
    </message>
    <message>
        <source>A door profile must be selected!</source>
        <translation>Należy wybrać profil drzwi!</translation>
    </message>
    <message>
        <source>Invalid interval</source>
        <translation>Nieprawidłowy okres</translation>
    </message>
    <message>
        <source>The given interval is invalid, no assignment will be made</source>
        <translation>Podany okres jest nieprawidłowy, przypisanie nie zostanie wykonane</translation>
    </message>
    <message>
        <source>Missing managers</source>
        <translation>Brak zarządców</translation>
    </message>
    <message>
        <source>Adding a managed profile requires at least one manager on each door.</source>
        <translation>Dodanie profilu zarządzanego wymaga co najmniej jednego zarządcy na każdych drzwiach.</translation>
    </message>
    <message>
        <source>These doors:
</source>
        <translation>Te drzwi:
</translation>
    </message>
    <message>
        <source>are part of an interlock, thus these doors cannot be used with a profile, which would keep them open.</source>
        <translation>są częścią śluzy, dlatego nie można ich używać z profilem, który utrzymywałby je otwarte.</translation>
    </message>
    <message>
        <source>Interlock problem</source>
        <translation>Problem ze śluzą</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AssignResponsibleUsersDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Assign responsible users</source>
        <translation>Przypisz osoby odpowiedzialne</translation>
    </message>
    <message>
        <source>Departments</source>
        <translation>Działy</translation>
    </message>
    <message>
        <source>Responsible users</source>
        <translation>Osoby odpowiedzialne</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AssignmentManager</name>
    <message>
        <source>The selection contains one or more days without read access</source>
        <translation>Zaznaczenie zawiera co najmniej jeden dzień bez prawa odczytu</translation>
    </message>
    <message>
        <source>Current assignments</source>
        <translation>Bieżące przypisania</translation>
    </message>
    <message>
        <source>The selection contains one or more deleted users</source>
        <translation>Zaznaczenie zawiera co najmniej jednego usuniętego użytkownika</translation>
    </message>
    <message>
        <source>The selection contains one or more days without write access</source>
        <translation>Zaznaczenie zawiera co najmniej jeden dzień bez prawa zapisu</translation>
    </message>
    <message>
        <source>Unable to assign calendar entries, because the selection includes locked days.</source>
        <translation>Nie można przypisać wpisów kalendarza, ponieważ zaznaczenie obejmuje zablokowane dni.</translation>
    </message>
    <message>
        <source>Shifts</source>
        <translation>Zmiany</translation>
    </message>
    <message>
        <source>Extra shifts</source>
        <translation>Dodatkowe zmiany</translation>
    </message>
    <message>
        <source>Rest day</source>
        <translation>Dzień odpoczynku</translation>
    </message>
    <message>
        <source>Schedule overtime</source>
        <translation>Zaplanuj nadgodziny</translation>
    </message>
    <message>
        <source>Reset overtime</source>
        <translation>Resetuj nadgodziny</translation>
    </message>
    <message>
        <source>Dismiss failed random checking</source>
        <translation>Odrzuć nieudaną losową kontrolę</translation>
    </message>
    <message>
        <source>Reset random checking dismiss</source>
        <translation>Cofnij odrzucenie losowej kontroli</translation>
    </message>
    <message>
        <source>Fix day as ...</source>
        <translation>Ustal dzień jako ...</translation>
    </message>
    <message>
        <source>Fix arrival and leave as ...</source>
        <translation>Ustal przyjście i wyjście jako ...</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Resetuj</translation>
    </message>
    <message>
        <source>Reset day-offs</source>
        <translation>Resetuj dni wolne</translation>
    </message>
    <message>
        <source>Reset shifts</source>
        <translation>Resetuj zmiany</translation>
    </message>
    <message>
        <source>Work day</source>
        <translation>Dzień roboczy</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Powtórz</translation>
    </message>
    <message>
        <source>Copy to users</source>
        <translation>Kopiuj do użytkowników</translation>
    </message>
    <message>
        <source>Current assignments:</source>
        <translation>Bieżące przypisania:</translation>
    </message>
    <message>
        <source>Some of the users have no profile in the selection</source>
        <translation>Niektórzy użytkownicy w zaznaczeniu nie mają profilu</translation>
    </message>
    <message>
        <source>Some users have different profiles in the selection</source>
        <translation>Użytkownicy w zaznaczeniu mają różne profile</translation>
    </message>
    <message>
        <source>There is no valid shift option for the current selection</source>
        <translation>Brak prawidłowej zmiany do wyboru dla bieżącego zaznaczenia</translation>
    </message>
    <message>
        <source>There is only one shift for this day</source>
        <translation>Dla tego dnia istnieje tylko jedna zmiana</translation>
    </message>
    <message>
        <source>Day-off</source>
        <translation>Dzień wolny</translation>
    </message>
    <message>
        <source>The selection has missing profile assignments.</source>
        <translation>W zaznaczeniu brakuje przypisań profili.</translation>
    </message>
    <message>
        <source>The selection has multiple years.</source>
        <translation>Zaznaczenie obejmuje kilka lat.</translation>
    </message>
    <message>
        <source>Some of the users have profiles with inconsistent day off accounting settings</source>
        <translation>Niektórzy użytkownicy mają profile z niespójnymi ustawieniami rozliczania dni wolnych</translation>
    </message>
    <message>
        <source>No day-off types available</source>
        <translation>Brak dostępnych typów dni wolnych</translation>
    </message>
    <message>
        <source>Not available on rest days</source>
        <translation>Niedostępne w dni odpoczynku</translation>
    </message>
    <message>
        <source>Default time</source>
        <translation>Czas domyślny</translation>
    </message>
    <message>
        <source>Account for time</source>
        <translation>Rozlicz czas</translation>
    </message>
    <message>
        <source>Time: (%1)</source>
        <translation>Czas: (%1)</translation>
    </message>
    <message>
        <source>Custom time</source>
        <translation>Własny czas</translation>
    </message>
    <message>
        <source>Shift based time</source>
        <translation>Czas według zmiany</translation>
    </message>
    <message>
        <source>Calendar entry collisions</source>
        <translation>Kolizje wpisów kalendarza</translation>
    </message>
    <message>
        <source>kept as the collision answer said</source>
        <translation>pozostawione zgodnie z odpowiedzią na kolizję</translation>
    </message>
    <message>
        <source>the user has no calendar</source>
        <translation>użytkownik nie ma kalendarza</translation>
    </message>
    <message>
        <source>the shift is unknown or has no work time on that day</source>
        <translation>zmiana jest nieznana lub nie ma czasu pracy w tym dniu</translation>
    </message>
    <message>
        <source>the day-off type is not available on rest days</source>
        <translation>typ dnia wolnego jest niedostępny w dni odpoczynku</translation>
    </message>
    <message>
        <source>Copy entries</source>
        <translation>Kopiowanie wpisów</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>The selected dates must be connected.</source>
        <translation>Wybrane daty muszą tworzyć ciągły zakres.</translation>
    </message>
    <message>
        <source>Repeat entries</source>
        <translation>Powtarzanie wpisów</translation>
    </message>
    <message>
        <source>Some dayoffs could not be repeated, because the target day was a restday.</source>
        <translation>Niektórych dni wolnych nie można było powtórzyć, ponieważ dzień docelowy był dniem odpoczynku.</translation>
    </message>
    <message>
        <source>Some day off limits has been exceeded.</source>
        <translation>Przekroczono niektóre limity dni wolnych.</translation>
    </message>
    <message>
        <source>Assign day-offs</source>
        <translation>Przypisywanie dni wolnych</translation>
    </message>
    <message>
        <source>Custom accounted time</source>
        <translation>Własny rozliczany czas</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalendarz</translation>
    </message>
    <message>
        <source>This operation is not available: no dialog is installed for it.</source>
        <translation>Ta operacja jest niedostępna: nie zainstalowano dla niej okna dialogowego.</translation>
    </message>
    <message>
        <source>No day off was assigned: none of the selected days can take this day-off type.</source>
        <translation>Nie przypisano dnia wolnego: żadnemu z wybranych dni nie można przypisać tego typu dnia wolnego.</translation>
    </message>
    <message>
        <source>No day off was assigned: the selection spans several years or mixes profiles with and without hourly absence accounting.</source>
        <translation>Nie przypisano dnia wolnego: zaznaczenie obejmuje kilka lat lub łączy profile z godzinowym rozliczaniem nieobecności i bez niego.</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s): %1</source>
        <translation>
            <numerusform>%n dzień: %1</numerusform>
            <numerusform>%n dni: %1</numerusform>
            <numerusform>%n dni: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n selected day(s) were left unchanged:</source>
        <translation>
            <numerusform>%n wybrany dzień pozostał bez zmian:</numerusform>
            <numerusform>%n wybrane dni pozostały bez zmian:</numerusform>
            <numerusform>%n wybranych dni pozostało bez zmian:</numerusform>
        </translation>
    </message>
    <message>
        <source>Pending requests</source>
        <translation>Oczekujące wnioski</translation>
    </message>
    <message>
        <source>Do you wish to proceed?</source>
        <translation>Czy chcesz kontynuować?</translation>
    </message>
    <message>
        <source>(Day off request)</source>
        <translation>(Wniosek o dzień wolny)</translation>
    </message>
    <message>
        <source>(Day off deletion request)</source>
        <translation>(Wniosek o usunięcie dnia wolnego)</translation>
    </message>
    <message>
        <source>(Worktime shift request)</source>
        <translation>(Wniosek o przypisanie zmiany)</translation>
    </message>
    <message>
        <source>(Worktime shift deletion request)</source>
        <translation>(Wniosek o usunięcie zmiany)</translation>
    </message>
    <message>
        <source>The following requests will be accepted:
</source>
        <translation>Następujące wnioski zostaną zaakceptowane:
</translation>
    </message>
    <message>
        <source>The following requests will be declined:
</source>
        <translation>Następujące wnioski zostaną odrzucone:
</translation>
    </message>
</context>
<context>
    <name>sarvik::client::AutomatedReportDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Automated reports</source>
        <translation>Raporty automatyczne</translation>
    </message>
    <message>
        <source>Automated report details</source>
        <translation>Szczegóły raportu automatycznego</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Saved report</source>
        <translation>Zapisany raport</translation>
    </message>
    <message>
        <source>Other recipients</source>
        <translation>Inni odbiorcy</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Język</translation>
    </message>
    <message>
        <source>SMTP Settings</source>
        <translation>Ustawienia SMTP</translation>
    </message>
    <message>
        <source>email</source>
        <translation>e-mail</translation>
    </message>
    <message>
        <source>No e-mail provided</source>
        <translation>Nie podano adresu e-mail</translation>
    </message>
    <message>
        <source>No available batch export</source>
        <translation>Brak dostępnego eksportu zbiorczego</translation>
    </message>
    <message>
        <source>No automated report selected</source>
        <translation>Nie wybrano raportu automatycznego</translation>
    </message>
    <message>
        <source>new</source>
        <translation>nowy</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>usuń</translation>
    </message>
    <message>
        <source>disable</source>
        <translation>wyłącz</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Angielski</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Węgierski</translation>
    </message>
    <message>
        <source>The following e-mail addresses will also receive a copy</source>
        <translation>Kopię otrzymają również następujące adresy e-mail</translation>
    </message>
    <message>
        <source>The sender admin relevant for department access is the original owner of the report: %1</source>
        <translation>Operatorem wysyłającym, którego dostęp do działów się liczy, jest pierwotny właściciel raportu: %1</translation>
    </message>
    <message>
        <source>Please select or create an automated report to edit its details</source>
        <translation>Wybierz lub utwórz raport automatyczny, aby edytować jego szczegóły</translation>
    </message>
    <message>
        <source>There are no available batch exports to use in a report. Please make sure a batch export is saved before setting up automated reports</source>
        <translation>Brak eksportów zbiorczych do użycia w raporcie. Przed skonfigurowaniem raportów automatycznych zapisz eksport zbiorczy</translation>
    </message>
    <message>
        <source>Only batch exports are available in automated reports</source>
        <translation>W raportach automatycznych dostępne są tylko eksporty zbiorcze</translation>
    </message>
    <message>
        <source>The selected report was not saved as a batch export.</source>
        <translation>Wybrany raport nie został zapisany jako eksport zbiorczy.</translation>
    </message>
    <message>
        <source>Admins to send</source>
        <translation>Operatorzy-odbiorcy</translation>
    </message>
    <message>
        <source>Save path</source>
        <translation>Ścieżka zapisu</translation>
    </message>
    <message>
        <source>Automated report %1</source>
        <translation>Raport automatyczny %1</translation>
    </message>
    <message>
        <source>Deleting automated report rule</source>
        <translation>Usuwanie reguły raportu automatycznego</translation>
    </message>
    <message>
        <source>Deleting an automated report rule will remove all associated email log entries too. 

Are you sure you want to continue?</source>
        <translation>Usunięcie reguły raportu automatycznego usunie również wszystkie powiązane wpisy dziennika e-mail. 

Czy na pewno chcesz kontynuować?</translation>
    </message>
    <message>
        <source>enable</source>
        <translation>włącz</translation>
    </message>
    <message>
        <source> (invalid email format)</source>
        <translation> (nieprawidłowy format e-mail)</translation>
    </message>
    <message>
        <source>The following e-mail addresses will also receive a copy: 
</source>
        <translation>Kopię otrzymają również następujące adresy e-mail: 
</translation>
    </message>
    <message>
        <source>The original creator of the report is no longer available,
so these email adresses will not receive report.</source>
        <translation>Pierwotny twórca raportu nie jest już dostępny,
więc te adresy e-mail nie otrzymają raportu.</translation>
    </message>
    <message>
        <source>The operator used for department access for these 
recipients is the original owner of the report: %1</source>
        <translation>Operatorem, którego dostęp do działów stosuje się do tych 
odbiorców, jest pierwotny właściciel raportu: %1</translation>
    </message>
    <message>
        <source>The operator used for department access for these recipients is the original owner of the report: %1,
but it is inactive so these email recipients will no longer receive the report.</source>
        <translation>Operatorem, którego dostęp do działów stosuje się do tych odbiorców, jest pierwotny właściciel raportu: %1,
ale jest on nieaktywny, więc ci odbiorcy e-mail nie będą już otrzymywać raportu.</translation>
    </message>
    <message>
        <source> - Missed %1</source>
        <translation> - Pominięty: %1</translation>
    </message>
    <message>
        <source>There are no missed report dates.</source>
        <translation>Brak pominiętych terminów raportu.</translation>
    </message>
    <message>
        <source>Missed report dates: 
</source>
        <translation>Pominięte terminy raportu: 
</translation>
    </message>
    <message>
        <source>The saved report of &apos;%1&apos; cannot be read: %2</source>
        <translation>Nie można odczytać zapisanego raportu reguły &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>Reports must have a name between 2 and 50 characters.</source>
        <translation>Nazwa raportu musi mieć od 2 do 50 znaków.</translation>
    </message>
    <message>
        <source>Invalid custom e-mail address: %1</source>
        <translation>Nieprawidłowy niestandardowy adres e-mail: %1</translation>
    </message>
    <message>
        <source>Please provide at least one administrator, e-mail address or save path!</source>
        <translation>Podaj co najmniej jednego operatora, adres e-mail lub ścieżkę zapisu!</translation>
    </message>
    <message>
        <source>Missed reports</source>
        <translation>Pominięte raporty</translation>
    </message>
    <message>
        <source>In &apos;%1&apos; with the current start date, %2 reports have been missed. These will be sent right after saving. Please review your start date, if the missing reports are not required.

Are you sure you want to continue?</source>
        <translation>W regule &apos;%1&apos; przy obecnej dacie początkowej pominięto %2 raportów. Zostaną wysłane zaraz po zapisaniu. Jeśli pominięte raporty nie są potrzebne, sprawdź datę początkową.

Czy na pewno chcesz kontynuować?</translation>
    </message>
    <message>
        <source>Validating save paths</source>
        <translation>Sprawdzanie ścieżek zapisu</translation>
    </message>
    <message>
        <source>Invalid save path</source>
        <translation>Nieprawidłowa ścieżka zapisu</translation>
    </message>
    <message>
        <source>The save path of an automated report (%1) is not valid. The reports won&apos;t be saved to the given location with these settings.

%2

Are you sure you want to continue?</source>
        <translation>Ścieżka zapisu raportu automatycznego (%1) jest nieprawidłowa. Przy tych ustawieniach raporty nie zostaną zapisane we wskazanym miejscu.

%2

Czy na pewno chcesz kontynuować?</translation>
    </message>
    <message>
        <source>Failed to validate paths</source>
        <translation>Nie udało się sprawdzić ścieżek</translation>
    </message>
    <message>
        <source>Failed to validate save path of an automated rule (%1). It is unclear that the given savepaths are valid or not, and report automation may fail. 

%2

Are you sure you want to continue?</source>
        <translation>Nie udało się sprawdzić ścieżki zapisu reguły automatycznej (%1). Nie wiadomo, czy podane ścieżki zapisu są prawidłowe, a automatyczne tworzenie raportów może się nie powieść. 

%2

Czy na pewno chcesz kontynuować?</translation>
    </message>
    <message>
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
    <message>
        <source>and %1 more operators</source>
        <translation>i %1 innych operatorów</translation>
    </message>
    <message>
        <source>and %1 more automated reports</source>
        <translation>i %1 innych raportów automatycznych</translation>
    </message>
    <message>
        <source>The following report rules have operators without read access to the full interval of the selected report. These operator will receive the report, but will not see the worktime data in the time intervals without access.
</source>
        <translation>Następujące reguły raportów mają operatorów bez prawa odczytu do całego okresu wybranego raportu. Ci operatorzy otrzymają raport, ale nie zobaczą danych czasu pracy w okresach bez dostępu.
</translation>
    </message>
    <message>
        <source>Do you wish to continue?</source>
        <translation>Czy chcesz kontynuować?</translation>
    </message>
    <message>
        <source>Missing access levels</source>
        <translation>Brakujące poziomy dostępu</translation>
    </message>
    <message>
        <source>,
and %1 other reports</source>
        <translation>,
i %1 innych raportów</translation>
    </message>
    <message>
        <source>Automated report with absolute date.</source>
        <translation>Raport automatyczny ze stałą datą.</translation>
    </message>
    <message>
        <source>The following automated reports set with fixed date:
%1;
We recommend using relative date setting with an automated report.
Are you sure, you want to continue?</source>
        <translation>Następujące raporty automatyczne mają ustawioną stałą datę:
%1;
Dla raportu automatycznego zalecamy ustawienie daty względnej.
Czy na pewno chcesz kontynuować?</translation>
    </message>
</context>
<context>
    <name>sarvik::client::BalanceHandlingConfigurationEditor</name>
    <message>
        <source>Remaining time at balance closings can be handled in two ways:&lt;ul&gt;&lt;li&gt; &lt;b&gt;Roll over:&lt;/b&gt; Any remaining time after the closing actions have been executed will be transferred over to the next period.&lt;br/&gt; Negative balance will also be carried over.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Discard: &lt;/b&gt; Any remaining balance (negative or positive) will be removed and the employee&apos;s next period will be reset to start at 0 balance.&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>Czas pozostały przy zamknięciu salda można obsłużyć na dwa sposoby:&lt;ul&gt;&lt;li&gt; &lt;b&gt;Przenieś:&lt;/b&gt; Cały czas pozostały po wykonaniu operacji zamknięcia zostanie przeniesiony na następny okres.&lt;br/&gt; Ujemne saldo również zostanie przeniesione.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Odrzuć: &lt;/b&gt; Całe pozostałe saldo (ujemne lub dodatnie) zostanie usunięte, a następny okres pracownika rozpocznie się od salda 0.&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Convert to extra day-off</source>
        <translation>Zamiana na dodatkowy dzień wolny</translation>
    </message>
    <message>
        <source>Day-off type</source>
        <translation>Typ dnia wolnego</translation>
    </message>
    <message>
        <source>Every</source>
        <translation>Każde</translation>
    </message>
    <message>
        <source>Balance converted per unit</source>
        <translation>Saldo zamieniane na jednostkę</translation>
    </message>
    <message>
        <source>balance will be converted to day-off as increasing its yearly limit by %1</source>
        <translation>salda zostanie zamienione na dzień wolny, zwiększając jego roczny limit o %1</translation>
    </message>
    <message>
        <source>Maximum day-offs converted</source>
        <translation>Maksymalna liczba zamienionych dni wolnych</translation>
    </message>
    <message>
        <source>Convert to overtime</source>
        <translation>Zamiana na nadgodziny</translation>
    </message>
    <message>
        <source>Overtime type</source>
        <translation>Typ nadgodzin</translation>
    </message>
    <message>
        <source>(50%)</source>
        <translation>(50%)</translation>
    </message>
    <message>
        <source>Remaining balance will be converted to %1</source>
        <translation>Pozostałe saldo zostanie zamienione na %1</translation>
    </message>
    <message>
        <source>Maximum overtime converted</source>
        <translation>Maksymalna liczba zamienionych nadgodzin</translation>
    </message>
    <message>
        <source>Keep minimum balance:</source>
        <translation>Zachowaj minimalne saldo:</translation>
    </message>
    <message>
        <source>Keep minimum balance</source>
        <translation>Zachowaj minimalne saldo</translation>
    </message>
    <message>
        <source>Remaining Time</source>
        <translation>Pozostały czas</translation>
    </message>
    <message>
        <source>Roll over</source>
        <translation>Przenieś</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Odrzuć</translation>
    </message>
    <message>
        <source>balance will be converted to %1</source>
        <translation>salda zostanie zamienione na %1</translation>
    </message>
    <message>
        <source>No suitable day off type</source>
        <translation>Brak odpowiedniego typu dnia wolnego</translation>
    </message>
    <message>
        <source>No suitable overtime type</source>
        <translation>Brak odpowiedniego typu nadgodzin</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 godzinę</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 dzień</translation>
    </message>
    <message>
        <source>balance will not be converted, since there is no valid day off type</source>
        <translation>salda nie zostanie zamienione, ponieważ nie ma prawidłowego typu dnia wolnego</translation>
    </message>
    <message>
        <source>balance will be converted to %1 as increasing its yearly limit by %2</source>
        <translation>salda zostanie zamienione na %1, zwiększając jego roczny limit o %2</translation>
    </message>
    <message>
        <source>Remaining balance will not be converted to overtime, since there is no valid type.</source>
        <translation>Pozostałe saldo nie zostanie zamienione na nadgodziny, ponieważ nie ma prawidłowego typu.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::BalancePeriodProvider</name>
    <message>
        <source>Periods</source>
        <translation>Okresy</translation>
    </message>
    <message>
        <source>No period available</source>
        <translation>Brak dostępnego okresu</translation>
    </message>
    <message>
        <source>undefined</source>
        <translation>nieokreślony</translation>
    </message>
</context>
<context>
    <name>sarvik::client::BalanceReportProfileProvider</name>
    <message>
        <source>Worktime profile</source>
        <translation>Profil czasu pracy</translation>
    </message>
    <message>
        <source>No profile handles balance</source>
        <translation>Żaden profil nie obsługuje salda</translation>
    </message>
</context>
<context>
    <name>sarvik::client::BatchCardAssignDialog</name>
    <message>
        <source>Assigned cards</source>
        <translation>Przypisane karty</translation>
    </message>
    <message>
        <source>Upload immediately</source>
        <translation>Prześlij natychmiast</translation>
    </message>
    <message>
        <source>Assign next card to: </source>
        <translation>Przypisz następną kartę do: </translation>
    </message>
    <message>
        <source>Assigning %1 cards, %2 remaining.</source>
        <translation>Przypisywanie kart: %1, pozostało: %2.</translation>
    </message>
    <message>
        <source>Card already assigned to user</source>
        <translation>Karta jest już przypisana do użytkownika</translation>
    </message>
    <message>
        <source>This card is already assigned to %1. It will be reassigned to %2.</source>
        <translation>Ta karta jest już przypisana do użytkownika %1. Zostanie przypisana do użytkownika %2.</translation>
    </message>
    <message>
        <source>Card issue</source>
        <translation>Problem z kartą</translation>
    </message>
    <message>
        <source>Card already assigned</source>
        <translation>Karta jest już przypisana</translation>
    </message>
    <message>
        <source>This card has already been assigned recently.</source>
        <translation>Ta karta została już niedawno przypisana.</translation>
    </message>
    <message>
        <source>(Unknown)</source>
        <translation>(Nieznana)</translation>
    </message>
    <message>
        <source>Card is replaced</source>
        <translation>Karta jest zastąpiona</translation>
    </message>
    <message>
        <source>Cannot change the owner of a replaced card. Card number: %1</source>
        <translation>Nie można zmienić właściciela zastąpionej karty. Numer karty: %1</translation>
    </message>
    <message>
        <source>Emergency card</source>
        <translation>Karta awaryjna</translation>
    </message>
    <message>
        <source>Cannot publish an emergency card. Card number: %1</source>
        <translation>Nie można wydać karty awaryjnej. Numer karty: %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::BenchmarkTestDialog</name>
    <message>
        <source>Benchmarks</source>
        <translation>Testy wydajności</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Dzienniki</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source> stopped after </source>
        <translation> zatrzymano po </translation>
    </message>
    <message>
        <source> finished in </source>
        <translation> zakończono w </translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>Tasks are already running. Please wait until they finish!</source>
        <translation>Zadania już trwają. Poczekaj, aż się zakończą!</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Wyczyść</translation>
    </message>
    <message>
        <source>Run All</source>
        <translation>Uruchom wszystkie</translation>
    </message>
    <message>
        <source>Run All Parallel</source>
        <translation>Uruchom wszystkie równolegle</translation>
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
        <translation>Znieś blokadę</translation>
    </message>
</context>
<context>
    <name>sarvik::client::BruteforceBannedOperatorsDialog</name>
    <message>
        <source>Users currently banned by password cracking protection</source>
        <translation>Użytkownicy obecnie zablokowani przez ochronę przed łamaniem haseł</translation>
    </message>
    <message>
        <source>Banned operators</source>
        <translation>Zablokowani operatorzy</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Login name</source>
        <translation>Nazwa logowania</translation>
    </message>
    <message>
        <source>Lockout ends</source>
        <translation>Koniec blokady</translation>
    </message>
    <message>
        <source>Lift ban on operator</source>
        <translation>Znieś blokadę operatora</translation>
    </message>
    <message>
        <source>Are you sure you want to lift the password cracking protection ban for this operator?</source>
        <translation>Czy na pewno chcesz znieść blokadę ochrony przed łamaniem hasła dla tego operatora?</translation>
    </message>
    <message>
        <source>Cannot lift ban on operator</source>
        <translation>Nie można znieść blokady operatora</translation>
    </message>
    <message>
        <source>Error occured while trying to lift ban on operator.</source>
        <translation>Wystąpił błąd podczas próby zniesienia blokady operatora.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::BruteforceBannedUsersDialog</name>
    <message>
        <source>Users currently banned by password cracking protection</source>
        <translation>Użytkownicy obecnie zablokowani przez ochronę przed łamaniem haseł</translation>
    </message>
    <message>
        <source>Banned users</source>
        <translation>Zablokowani użytkownicy</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>ID użytkownika</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Lockout ends</source>
        <translation>Koniec blokady</translation>
    </message>
    <message>
        <source>Lift ban on user</source>
        <translation>Zdejmowanie blokady użytkownika</translation>
    </message>
    <message>
        <source>Are you sure you want to lift the password cracking protection ban for this user?</source>
        <translation>Czy na pewno chcesz zdjąć blokadę ochrony przed łamaniem haseł dla tego użytkownika?</translation>
    </message>
    <message>
        <source>Cannot lift ban on user</source>
        <translation>Nie można zdjąć blokady użytkownika</translation>
    </message>
    <message>
        <source>Error occured while trying to lift ban on user.</source>
        <translation>Wystąpił błąd podczas zdejmowania blokady użytkownika.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::CameraMapObject</name>
    <message>
        <source>Delete camera from map</source>
        <translation>Usuń kamerę z mapy</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Podgląd</translation>
    </message>
    <message>
        <source>ACU color</source>
        <translation>Kolor kontrolera</translation>
    </message>
    <message>
        <source>Too many windows</source>
        <translation>Zbyt wiele okien</translation>
    </message>
    <message>
        <source>There can only be at most three camera views open at the same time</source>
        <translation>Jednocześnie mogą być otwarte najwyżej trzy podglądy kamer</translation>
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
        <translation>Ostrość</translation>
    </message>
    <message>
        <source>Capture photo</source>
        <translation>Zrób zdjęcie</translation>
    </message>
    <message>
        <source>Retake image</source>
        <translation>Powtórz zdjęcie</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Wyjście</translation>
    </message>
    <message>
        <source>Start camera</source>
        <translation>Uruchom kamerę</translation>
    </message>
    <message>
        <source>Stop camera</source>
        <translation>Zatrzymaj kamerę</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>No image was captured</source>
        <translation>Nie przechwycono obrazu</translation>
    </message>
    <message>
        <source>No camera is connected to this computer.</source>
        <translation>Do tego komputera nie podłączono kamery.</translation>
    </message>
    <message>
        <source>Image capture error</source>
        <translation>Błąd przechwytywania obrazu</translation>
    </message>
    <message>
        <source>Camera error</source>
        <translation>Błąd kamery</translation>
    </message>
    <message>
        <source>Focusing...</source>
        <translation>Ustawianie ostrości...</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Odblokuj</translation>
    </message>
</context>
<context>
    <name>sarvik::client::CapturePathDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Camera settings</source>
        <translation>Ustawienia kamer</translation>
    </message>
    <message>
        <source>Select folder to save captured videos and screenshots</source>
        <translation>Wybierz folder do zapisywania nagranych filmów i zrzutów ekranu</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Przeglądaj</translation>
    </message>
    <message>
        <source>Select capture directory</source>
        <translation>Wybierz katalog nagrań</translation>
    </message>
    <message>
        <source>Cannot create path</source>
        <translation>Nie można utworzyć ścieżki</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>To nie jest katalog</translation>
    </message>
    <message>
        <source>Path not writable</source>
        <translation>Brak uprawnień do zapisu w ścieżce</translation>
    </message>
</context>
<context>
    <name>sarvik::client::CardHistoryDialog</name>
    <message>
        <source>Card history</source>
        <translation>Historia kart</translation>
    </message>
    <message>
        <source>History of card %1</source>
        <translation>Historia karty %1</translation>
    </message>
    <message>
        <source>Card history of user %1</source>
        <translation>Historia kart użytkownika %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::CardHistoryTableModel</name>
    <message>
        <source>Issued on</source>
        <translation>Data wydania</translation>
    </message>
    <message>
        <source>Abolished on</source>
        <translation>Data unieważnienia</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Karta</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Stan</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Rodzaj</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Funkcja</translation>
    </message>
    <message>
        <source>Issuer operator</source>
        <translation>Operator wydający</translation>
    </message>
</context>
<context>
    <name>sarvik::client::CardListPageBase</name>
    <message>
        <source>Cards</source>
        <translation>Karty</translation>
    </message>
    <message>
        <source>Hide filters</source>
        <translation>Ukryj filtry</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>Reset filters</source>
        <translation>Resetuj filtry</translation>
    </message>
    <message>
        <source>Save filters</source>
        <translation>Zapisz filtry</translation>
    </message>
    <message>
        <source>Manage filters</source>
        <translation>Zarządzaj filtrami</translation>
    </message>
    <message>
        <source>Card number</source>
        <translation>Numer karty</translation>
    </message>
    <message>
        <source>(Users not in groups)</source>
        <translation>(Użytkownicy spoza grup)</translation>
    </message>
    <message>
        <source>(Users not in departments)</source>
        <translation>(Użytkownicy spoza działów)</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>Access group</source>
        <translation>Grupa dostępu</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Dział</translation>
    </message>
    <message>
        <source>Visitor</source>
        <translation>Gość</translation>
    </message>
    <message>
        <source>Visitor type</source>
        <translation>Typ gościa</translation>
    </message>
    <message>
        <source>Card function</source>
        <translation>Funkcja karty</translation>
    </message>
    <message>
        <source>Card state</source>
        <translation>Stan karty</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Dezaktywuj</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Mark as lost</source>
        <translation>Oznacz jako zgubioną</translation>
    </message>
    <message>
        <source>Card history</source>
        <translation>Historia kart</translation>
    </message>
    <message>
        <source>Not exactly one card selected</source>
        <translation>Należy wybrać dokładnie jedną kartę</translation>
    </message>
    <message>
        <source>Temporary card</source>
        <translation>Karta tymczasowa</translation>
    </message>
    <message>
        <source>New visitor</source>
        <translation>Nowy gość</translation>
    </message>
    <message>
        <source>Recycle cards</source>
        <translation>Odzyskaj karty</translation>
    </message>
    <message>
        <source>Special cards</source>
        <translation>Karty specjalne</translation>
    </message>
    <message>
        <source>Card query</source>
        <translation>Sprawdź kartę</translation>
    </message>
    <message>
        <source>No card selected</source>
        <translation>Nie wybrano karty</translation>
    </message>
    <message>
        <source>Selection contains an unused card</source>
        <translation>Zaznaczenie zawiera nieużywaną kartę</translation>
    </message>
    <message>
        <source>Selection contains an emergency card</source>
        <translation>Zaznaczenie zawiera kartę awaryjną</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Aktywuj</translation>
    </message>
    <message>
        <source>Mark as found</source>
        <translation>Oznacz jako odnalezioną</translation>
    </message>
    <message>
        <source>Copy card number to clipboard</source>
        <translation>Kopiuj numer karty do schowka</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Error activating/deactivating selected cards</source>
        <translation>Błąd podczas aktywowania/dezaktywowania wybranych kart</translation>
    </message>
    <message>
        <source>Error marking selected cards</source>
        <translation>Błąd podczas oznaczania wybranych kart</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>Card(s) will be deleted. Are you sure you want to continue?</source>
        <translation>Wybrane karty zostaną usunięte. Czy na pewno chcesz kontynuować?</translation>
    </message>
    <message>
        <source>Error removing selected cards</source>
        <translation>Błąd podczas usuwania wybranych kart</translation>
    </message>
    <message>
        <source>Some cards are replaced with a temporary card at the moment, and cannot be removed: %1 
Please recycle the temporary cards first</source>
        <translation>Niektóre karty są obecnie zastąpione kartą tymczasową i nie można ich usunąć: %1 
Najpierw odzyskaj karty tymczasowe</translation>
    </message>
    <message>
        <source>The selected card has no owner</source>
        <translation>Wybrana karta nie ma właściciela</translation>
    </message>
    <message>
        <source>The selected card is not a user card</source>
        <translation>Wybrana karta nie jest kartą użytkownika</translation>
    </message>
    <message>
        <source>Export cards</source>
        <translation>Eksport kart</translation>
    </message>
    <message>
        <source>All cards matching the current filter will be exported to an Excel document. Select data formatting for the fields.</source>
        <translation>Wszystkie karty pasujące do bieżącego filtra zostaną wyeksportowane do dokumentu Excel. Wybierz formatowanie danych dla pól.</translation>
    </message>
    <message numerus="yes">
        <source>%n card(s)</source>
        <translation>
            <numerusform>%n karta</numerusform>
            <numerusform>%n karty</numerusform>
            <numerusform>%n kart</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::CardListTableModel</name>
    <message>
        <source>Card number</source>
        <translation>Numer karty</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Rodzaj</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Funkcja</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Właściciel</translation>
    </message>
    <message>
        <source>Issuer</source>
        <translation>Wydający</translation>
    </message>
    <message>
        <source>Issued on</source>
        <translation>Data wydania</translation>
    </message>
    <message>
        <source>Validity</source>
        <translation>Ważność</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stan</translation>
    </message>
</context>
<context>
    <name>sarvik::client::CardQueryDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Card Query</source>
        <translation>Sprawdzanie karty</translation>
    </message>
    <message>
        <source>Personal information</source>
        <translation>Dane osobowe</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Zdjęcie</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Imię</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Nazwisko</translation>
    </message>
    <message>
        <source>Displayed name</source>
        <translation>Wyświetlana nazwa</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Dział</translation>
    </message>
    <message>
        <source>Job title</source>
        <translation>Stanowisko</translation>
    </message>
    <message>
        <source>Access group</source>
        <translation>Grupa dostępu</translation>
    </message>
    <message>
        <source>Card information</source>
        <translation>Informacje o karcie</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stan</translation>
    </message>
    <message>
        <source>Issued on</source>
        <translation>Data wydania</translation>
    </message>
    <message>
        <source>Issued by</source>
        <translation>Wydana przez</translation>
    </message>
    <message>
        <source>Card type</source>
        <translation>Typ karty</translation>
    </message>
    <message>
        <source>Seasonal ticket information</source>
        <translation>Informacje o karnecie</translation>
    </message>
    <message>
        <source>Uses remaining:</source>
        <translation>Pozostałe użycia:</translation>
    </message>
    <message>
        <source>Unused card</source>
        <translation>Nieużywana karta</translation>
    </message>
    <message>
        <source>Select a card</source>
        <translation>Wybierz kartę</translation>
    </message>
    <message>
        <source>Get information about a card and its owner.</source>
        <translation>Uzyskaj informacje o karcie i jej właścicielu.</translation>
    </message>
    <message>
        <source>Unknown card</source>
        <translation>Nieznana karta</translation>
    </message>
    <message>
        <source>This card is unused or not in the database.</source>
        <translation>Ta karta jest nieużywana lub nie ma jej w bazie danych.</translation>
    </message>
    <message>
        <source>This card is not currently used</source>
        <translation>Ta karta nie jest obecnie używana</translation>
    </message>
    <message>
        <source>Unused</source>
        <translation>Nieużywana</translation>
    </message>
    <message>
        <source>This card is marked as lost. This is the last user it was assigned to.</source>
        <translation>Ta karta jest oznaczona jako zgubiona. To ostatni użytkownik, do którego była przypisana.</translation>
    </message>
    <message>
        <source>Marked as lost on</source>
        <translation>Data oznaczenia jako zgubiona</translation>
    </message>
    <message>
        <source>This card is inactive. This is the last user it was assigned to.</source>
        <translation>Ta karta jest nieaktywna. To ostatni użytkownik, do którego była przypisana.</translation>
    </message>
    <message>
        <source>Inactive since</source>
        <translation>Nieaktywna od</translation>
    </message>
    <message>
        <source>This card is unused. This is the last user it was assigned to.</source>
        <translation>Ta karta jest nieużywana. To ostatni użytkownik, do którego była przypisana.</translation>
    </message>
    <message>
        <source>Unused since</source>
        <translation>Nieużywana od</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Nie ustawiono</translation>
    </message>
    <message>
        <source>Unassigned</source>
        <translation>Brak przypisania</translation>
    </message>
    <message>
        <source>(Hidden)</source>
        <translation>(Ukryty)</translation>
    </message>
    <message>
        <source>Uses remaining: %1/%2</source>
        <translation>Pozostałe użycia: %1/%2</translation>
    </message>
</context>
<context>
    <name>sarvik::client::CardSelectorWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Add new card</source>
        <translation>Dodaj nową kartę</translation>
    </message>
    <message>
        <source>Using system reader</source>
        <translation>Za pomocą czytnika systemowego</translation>
    </message>
    <message>
        <source>Manually or with USB reader</source>
        <translation>Ręcznie lub czytnikiem USB</translation>
    </message>
    <message>
        <source>Reader</source>
        <translation>Czytnik</translation>
    </message>
    <message>
        <source>Card number</source>
        <translation>Numer karty</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Odczytaj</translation>
    </message>
    <message>
        <source>Press read to get card</source>
        <translation>Naciśnij „Odczytaj”, aby pobrać kartę</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Odczytywanie</translation>
    </message>
    <message>
        <source>Undo last read</source>
        <translation>Cofnij ostatni odczyt</translation>
    </message>
    <message>
        <source>Input format</source>
        <translation>Format wejściowy</translation>
    </message>
    <message>
        <source>Add card</source>
        <translation>Dodaj kartę</translation>
    </message>
    <message>
        <source>(Serial port) %1</source>
        <translation>(Port szeregowy) %1</translation>
    </message>
    <message>
        <source>Unknown error during loading readers</source>
        <translation>Nieznany błąd podczas wczytywania czytników</translation>
    </message>
    <message>
        <source>Loading readers...</source>
        <translation>Wczytywanie czytników...</translation>
    </message>
    <message>
        <source>Invalid card format.</source>
        <translation>Nieprawidłowy format karty.</translation>
    </message>
    <message>
        <source>No such reader</source>
        <translation>Nie ma takiego czytnika</translation>
    </message>
    <message>
        <source>Unknown error during card read</source>
        <translation>Nieznany błąd podczas odczytu karty</translation>
    </message>
    <message>
        <source>Stop reading</source>
        <translation>Zatrzymaj odczyt</translation>
    </message>
    <message>
        <source>Unknown error during stopping card read</source>
        <translation>Nieznany błąd podczas zatrzymywania odczytu karty</translation>
    </message>
    <message>
        <source>Already exists</source>
        <translation>Już istnieje</translation>
    </message>
    <message>
        <source>This fingerprint has already been registered.</source>
        <translation>Ten odcisk palca został już zarejestrowany.</translation>
    </message>
    <message>
        <source>Fingerprint OK</source>
        <translation>Odcisk palca OK</translation>
    </message>
    <message>
        <source>Scan failed, try again.</source>
        <translation>Skanowanie nie powiodło się, spróbuj ponownie.</translation>
    </message>
    <message>
        <source>Unexpected error while getting card from number</source>
        <translation>Nieoczekiwany błąd podczas pobierania karty na podstawie numeru</translation>
    </message>
    <message>
        <source>Unknown error while getting card from number</source>
        <translation>Nieznany błąd podczas pobierania karty na podstawie numeru</translation>
    </message>
    <message>
        <source>Adding card...</source>
        <translation>Dodawanie karty...</translation>
    </message>
</context>
<context>
    <name>sarvik::client::CardsToRecycleModel</name>
    <message>
        <source>(Nobody)</source>
        <translation>(Nikt)</translation>
    </message>
    <message>
        <source>(Unknown)</source>
        <translation>(Nieznana)</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Właściciel</translation>
    </message>
    <message>
        <source>Card function</source>
        <translation>Funkcja karty</translation>
    </message>
    <message>
        <source>Card number</source>
        <translation>Numer karty</translation>
    </message>
    <message>
        <source>Operations</source>
        <translation>Operacje</translation>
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
        <translation>Wybrane elementy:</translation>
    </message>
    <message>
        <source>h1</source>
        <translation>h1</translation>
    </message>
    <message>
        <source>When?</source>
        <translation>Kiedy?</translation>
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
        <translation>Uprawnienia do dodania:</translation>
    </message>
    <message>
        <source>Upload immediately</source>
        <translation>Prześlij natychmiast</translation>
    </message>
    <message>
        <source>checkbox-row</source>
        <translation>checkbox-row</translation>
    </message>
    <message>
        <source>Click on a row to add edit buttons</source>
        <translation>Kliknij wiersz, aby wyświetlić przyciski edycji</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Użytkownicy</translation>
    </message>
    <message>
        <source>Access groups</source>
        <translation>Grupy dostępu</translation>
    </message>
    <message>
        <source>Vehicles</source>
        <translation>Pojazdy</translation>
    </message>
    <message>
        <source>Vehicle groups</source>
        <translation>Grupy pojazdów</translation>
    </message>
    <message>
        <source>Access zones</source>
        <translation>Strefy dostępu</translation>
    </message>
    <message>
        <source>Readers</source>
        <translation>Czytniki</translation>
    </message>
    <message>
        <source>Vehicle entry points</source>
        <translation>Punkty wjazdu pojazdów</translation>
    </message>
    <message>
        <source>Who?</source>
        <translation>Kto?</translation>
    </message>
    <message>
        <source>Where?</source>
        <translation>Gdzie?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>No subjects and locations selected. Please select them for the new privileges.</source>
        <translation>Nie wybrano podmiotów ani lokalizacji. Wybierz je dla nowych uprawnień.</translation>
    </message>
    <message>
        <source>No subjects selected. Please select subjects for the new privileges.</source>
        <translation>Nie wybrano podmiotów. Wybierz podmioty dla nowych uprawnień.</translation>
    </message>
    <message>
        <source>No locations selected. Please select locations for the new privileges.</source>
        <translation>Nie wybrano lokalizacji. Wybierz lokalizacje dla nowych uprawnień.</translation>
    </message>
    <message>
        <source>No time profile selected. Please select a time profile for the new privileges.</source>
        <translation>Nie wybrano profilu czasowego. Wybierz profil czasowy dla nowych uprawnień.</translation>
    </message>
    <message>
        <source>No new privileges added. To add privileges, click the bottom left button. Are you sure you want to close the dialog?</source>
        <translation>Nie dodano żadnych nowych uprawnień. Aby dodać uprawnienia, kliknij przycisk w lewym dolnym rogu. Czy na pewno chcesz zamknąć okno?</translation>
    </message>
    <message>
        <source>Read-only: you may view the access privileges but not change them.</source>
        <translation>Tylko do odczytu: możesz przeglądać uprawnienia dostępu, ale nie możesz ich zmieniać.</translation>
    </message>
    <message numerus="yes">
        <source>Add selected items
All (%n combination(s)) will be added</source>
        <translation>
            <numerusform>Dodaj wybrane elementy
Zostanie dodana (%n kombinacja)</numerusform>
            <numerusform>Dodaj wybrane elementy
Zostaną dodane wszystkie (%n kombinacje)</numerusform>
            <numerusform>Dodaj wybrane elementy
Zostanie dodanych (%n kombinacji)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::ChangePasswordDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Full name</source>
        <translation>Imię i nazwisko</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Język</translation>
    </message>
    <message>
        <source>Previous password</source>
        <translation>Poprzednie hasło</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Nowe hasło</translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation>Potwierdź hasło</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Błędy</translation>
    </message>
    <message>
        <source>Full name must be a name between 2 and 50 characters.</source>
        <translation>Imię i nazwisko musi mieć od 2 do 50 znaków.</translation>
    </message>
    <message>
        <source>Another operator already has this email address.</source>
        <translation>Ten adres e-mail ma już inny operator.</translation>
    </message>
    <message>
        <source>You must change your password.</source>
        <translation>Musisz zmienić hasło.</translation>
    </message>
    <message>
        <source>Password must be 5-50 characters long.</source>
        <translation>Hasło musi mieć od 5 do 50 znaków.</translation>
    </message>
    <message>
        <source>The password and its confirmation must be the same.</source>
        <translation>Hasło i jego potwierdzenie muszą być takie same.</translation>
    </message>
    <message>
        <source>A previous password cannot be used as new password</source>
        <translation>Poprzedniego hasła nie można użyć jako nowego</translation>
    </message>
    <message>
        <source>Password changed</source>
        <translation>Hasło zmienione</translation>
    </message>
    <message>
        <source>Your password is successfully changed.</source>
        <translation>Hasło zostało zmienione.</translation>
    </message>
    <message>
        <source>The e-mail address could not be checked.</source>
        <translation>Nie udało się sprawdzić adresu e-mail.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ChangeTrackerLeaveBlocker</name>
    <message>
        <source>Unsaved changes</source>
        <translation>Niezapisane zmiany</translation>
    </message>
    <message>
        <source>There are invalid unsaved changes. Would you like to discard them?</source>
        <translation>Istnieją nieprawidłowe niezapisane zmiany. Czy chcesz je odrzucić?</translation>
    </message>
    <message>
        <source>There are unsaved changes. Would you like to save them before continuing?</source>
        <translation>Istnieją niezapisane zmiany. Czy chcesz je zapisać przed kontynuowaniem?</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ColorPickerDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Pick a color</source>
        <translation>Wybierz kolor</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Kolor</translation>
    </message>
</context>
<context>
    <name>sarvik::client::CompactDaySelectorWidget</name>
    <message>
        <source>Select days</source>
        <translation>Wybierz dni</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ComponentLifecycle</name>
    <message>
        <source>Changes stored</source>
        <translation>Zmiany zapisane</translation>
    </message>
    <message>
        <source>The changes had already been stored when they were discarded.</source>
        <translation>Zmiany były już zapisane, gdy zostały odrzucone.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ControllerDatasheet</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Kontroler</translation>
    </message>
    <message>
        <source>Edit controller settings</source>
        <translation>Edytuj ustawienia kontrolera</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Numer seryjny</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Hardware version</source>
        <translation>Wersja sprzętu</translation>
    </message>
    <message>
        <source>Firmware version</source>
        <translation>Wersja oprogramowania</translation>
    </message>
    <message>
        <source>Installation date</source>
        <translation>Data instalacji</translation>
    </message>
    <message>
        <source>Last serviced</source>
        <translation>Ostatni serwis</translation>
    </message>
    <message>
        <source>Tamper info</source>
        <translation>Informacja o sabotażu</translation>
    </message>
    <message>
        <source>Evacuation area</source>
        <translation>Strefa ewakuacji</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Uwagi</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Sieć</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>Adres IP</translation>
    </message>
    <message>
        <source>Netmask</source>
        <translation>Maska sieci</translation>
    </message>
    <message>
        <source>Default gateway</source>
        <translation>Brama domyślna</translation>
    </message>
    <message>
        <source>Controller port</source>
        <translation>Port kontrolera</translation>
    </message>
    <message>
        <source>Service port</source>
        <translation>Port serwisowy</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Doors</source>
        <translation>Drzwi</translation>
    </message>
    <message>
        <source>Edit door settings</source>
        <translation>Edytuj ustawienia drzwi</translation>
    </message>
    <message>
        <source>Door name</source>
        <translation>Nazwa drzwi</translation>
    </message>
    <message>
        <source>Type &amp; kind</source>
        <translation>Typ i rodzaj</translation>
    </message>
    <message>
        <source>Door profile</source>
        <translation>Profil drzwi</translation>
    </message>
    <message>
        <source>AUX I/O</source>
        <translation>AUX we/wy</translation>
    </message>
    <message>
        <source>Input 1:</source>
        <translation>Wejście 1:</translation>
    </message>
    <message>
        <source>Input 2:</source>
        <translation>Wejście 2:</translation>
    </message>
    <message>
        <source>Relay 1:</source>
        <translation>Przekaźnik 1:</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Aktywuj</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Dezaktywuj</translation>
    </message>
    <message>
        <source>Relay 2:</source>
        <translation>Przekaźnik 2:</translation>
    </message>
    <message>
        <source>Power supply</source>
        <translation>Zasilacz</translation>
    </message>
    <message>
        <source>Edit power supply settings</source>
        <translation>Edytuj ustawienia zasilacza</translation>
    </message>
    <message>
        <source>Power status</source>
        <translation>Stan zasilania</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Napięcie</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Bieżąca</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Wejście</translation>
    </message>
    <message>
        <source>Channel 1</source>
        <translation>Kanał 1</translation>
    </message>
    <message>
        <source>Channel 2</source>
        <translation>Kanał 2</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Akumulator</translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation>Pojemność</translation>
    </message>
    <message>
        <source>Charge current</source>
        <translation>Prąd ładowania</translation>
    </message>
    <message>
        <source>Estimated lifetime</source>
        <translation>Szacowany czas pracy</translation>
    </message>
    <message>
        <source>Last power outage</source>
        <translation>Ostatni zanik zasilania</translation>
    </message>
    <message>
        <source>Expiration date</source>
        <translation>Data ważności</translation>
    </message>
    <message>
        <source>Battery test</source>
        <translation>Test akumulatora</translation>
    </message>
    <message>
        <source>Test frequency</source>
        <translation>Częstotliwość testu</translation>
    </message>
    <message>
        <source>Test schedule</source>
        <translation>Harmonogram testu</translation>
    </message>
    <message>
        <source>Last test</source>
        <translation>Ostatni test</translation>
    </message>
    <message>
        <source>Former tests</source>
        <translation>Wcześniejsze testy</translation>
    </message>
    <message>
        <source>Controller datasheet</source>
        <translation>Arkusz danych kontrolera</translation>
    </message>
    <message>
        <source>The datasheet could not be refreshed; it shows what it showed before.</source>
        <translation>Nie udało się odświeżyć karty; pokazuje poprzednie dane.</translation>
    </message>
    <message>
        <source>The controller is no longer stored.</source>
        <translation>Kontroler nie jest już zapisany.</translation>
    </message>
    <message>
        <source>Controller datasheet - %1%2</source>
        <translation>Karta kontrolera - %1%2</translation>
    </message>
    <message>
        <source> - Deleted</source>
        <translation> - Usunięty</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Nieznany błąd</translation>
    </message>
    <message>
        <source>Controller profile error</source>
        <translation>Błąd profilu kontrolera</translation>
    </message>
    <message>
        <source>Not yet provided</source>
        <translation>Jeszcze nie podano</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(nie ustawiono)</translation>
    </message>
    <message>
        <source>Tampered right now</source>
        <translation>Sabotaż w tej chwili</translation>
    </message>
    <message>
        <source>Never tampered</source>
        <translation>Nigdy nie naruszono</translation>
    </message>
    <message>
        <source>Last tampered: %1</source>
        <translation>Ostatni sabotaż: %1</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Controller seems to be at address: %1</source>
        <translation>Kontroler wydaje się być pod adresem: %1</translation>
    </message>
    <message>
        <source>Several doors are in alert</source>
        <translation>Kilka drzwi jest w alarmie</translation>
    </message>
    <message>
        <source>No doors are in alert</source>
        <translation>Żadne drzwi nie są w alarmie</translation>
    </message>
    <message>
        <source>AUX settings are active</source>
        <translation>Ustawienia AUX są aktywne</translation>
    </message>
    <message>
        <source>No active AUX settings</source>
        <translation>Brak aktywnych ustawień AUX</translation>
    </message>
    <message>
        <source>Edit controller</source>
        <translation>Edytuj kontroler</translation>
    </message>
    <message>
        <source>Relay not switched</source>
        <translation>Przekaźnik nie przełączony</translation>
    </message>
    <message>
        <source>The controller&apos;s relay %1 could not be switched.</source>
        <translation>Nie udało się przełączyć przekaźnika %1 kontrolera.</translation>
    </message>
    <message>
        <source>No battery</source>
        <translation>Brak akumulatora</translation>
    </message>
    <message>
        <source>No power supply</source>
        <translation>Brak zasilacza</translation>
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
        <translation>(Szacunek niedostępny)</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nigdy</translation>
    </message>
    <message>
        <source>%1 - still</source>
        <translation>%1 - nadal trwa</translation>
    </message>
    <message>
        <source>%1 - %2 [%3 mins %4 secs]</source>
        <translation>%1 - %2 [%3 min %4 s]</translation>
    </message>
    <message>
        <source>not scheduled</source>
        <translation>nie zaplanowano</translation>
    </message>
    <message>
        <source>Every week</source>
        <translation>Co tydzień</translation>
    </message>
    <message>
        <source>Every %1 weeks</source>
        <translation>Co %1 tygodnie</translation>
    </message>
    <message>
        <source>on %1 at %2</source>
        <translation>w %1 o %2</translation>
    </message>
    <message>
        <source>Battery status: %1</source>
        <translation>Stan akumulatora: %1</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/D</translation>
    </message>
    <message>
        <source>Battery expired</source>
        <translation>Akumulator przeterminowany</translation>
    </message>
    <message>
        <source>Not tested yet</source>
        <translation>Jeszcze nie testowano</translation>
    </message>
    <message>
        <source>No battery tests performed yet</source>
        <translation>Nie wykonano jeszcze testów akumulatora</translation>
    </message>
    <message>
        <source>@ 0 min: %1 V</source>
        <translation>@ 0 min: %1 V</translation>
    </message>
    <message>
        <source>Average current: %1 A</source>
        <translation>Średni prąd: %1 A</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>@ %1: %2 V</source>
        <translation>@ %1: %2 V</translation>
    </message>
    <message>
        <source>Last battery test result: %1</source>
        <translation>Wynik ostatniego testu akumulatora: %1</translation>
    </message>
    <message>
        <source>Power supply operational</source>
        <translation>Zasilacz działa</translation>
    </message>
    <message>
        <source>Overcurrent</source>
        <translation>Przeciążenie prądowe</translation>
    </message>
    <message>
        <source>Voltage error</source>
        <translation>Błąd napięcia</translation>
    </message>
    <message>
        <source>AC error</source>
        <translation>Błąd zasilania sieciowego</translation>
    </message>
    <message>
        <source>No Sarvik PSU - limited data</source>
        <translation>Zasilacz inny niż Sarvik - dane ograniczone</translation>
    </message>
    <message>
        <source>Non Sarvik PSU</source>
        <translation>Zasilacz inny niż Sarvik</translation>
    </message>
    <message>
        <source>Battery tests not available</source>
        <translation>Testy akumulatora niedostępne</translation>
    </message>
    <message>
        <source>Battery tests are only available with Sarvik power supply units</source>
        <translation>Testy akumulatora są dostępne tylko z zasilaczami Sarvik</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ControllerDoorsStage</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Doors</source>
        <translation>Drzwi</translation>
    </message>
    <message>
        <source>Door config</source>
        <translation>Konfiguracja drzwi</translation>
    </message>
    <message>
        <source>The controller can be configured to contol 1, 2, 3 or even 4 doors. Since the tool has 4 Winegand reader input, therefore
maximum 2 two-way, and 4 one-way door can be controlled.</source>
        <translation>Kontroler można skonfigurować do obsługi 1, 2, 3 lub nawet 4 drzwi. Ponieważ urządzenie ma 4 wejścia czytników Wiegand,
można obsłużyć najwyżej 2 drzwi dwukierunkowe i 4 jednokierunkowe.</translation>
    </message>
    <message>
        <source>%1 - Door %2</source>
        <translation>%1 - Drzwi %2</translation>
    </message>
    <message>
        <source>Maximum 2 fingerprint readers are supported.</source>
        <translation>Obsługiwane są najwyżej 2 czytniki linii papilarnych.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ControllerEditorDialog</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>%1 - Door %2</source>
        <translation>%1 - Drzwi %2</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Kontroler</translation>
    </message>
    <message>
        <source>Doors</source>
        <translation>Drzwi</translation>
    </message>
    <message>
        <source>AUX Settings</source>
        <translation>Ustawienia AUX</translation>
    </message>
    <message>
        <source>Power supply</source>
        <translation>Zasilacz</translation>
    </message>
    <message>
        <source>Installation guide</source>
        <translation>Instrukcja instalacji</translation>
    </message>
    <message>
        <source>Door (%1)</source>
        <translation>Drzwi (%1)</translation>
    </message>
    <message>
        <source>AUX Input error</source>
        <translation>Błąd wejścia AUX</translation>
    </message>
    <message>
        <source>A reader uses AUX input for do not disturb function, but the AUX is disabled.</source>
        <translation>Czytnik używa wejścia AUX do funkcji nie przeszkadzać, ale wejście AUX jest wyłączone.</translation>
    </message>
    <message>
        <source>Unfinished controller settings</source>
        <translation>Niedokończone ustawienia kontrolera</translation>
    </message>
    <message>
        <source>The serial number has not been provided yet. This controller won&apos;t be initialized until its serial provided</source>
        <translation>Numer seryjny nie został jeszcze podany. Kontroler nie zostanie zainicjowany, dopóki numer nie zostanie podany</translation>
    </message>
    <message>
        <source>Initialize controller: %1</source>
        <translation>Inicjalizacja kontrolera: %1</translation>
    </message>
    <message>
        <source>Controller already exists</source>
        <translation>Kontroler już istnieje</translation>
    </message>
    <message>
        <source>There is already a controller with the given serial. Please check the serial number and try again.</source>
        <translation>Istnieje już kontroler o podanym numerze seryjnym. Sprawdź numer seryjny i spróbuj ponownie.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Failed to save controller</source>
        <translation>Nie udało się zapisać kontrolera</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ControllerReplaceDialog</name>
    <message>
        <source>Replace controller</source>
        <translation>Zamień kontroler</translation>
    </message>
    <message>
        <source>Controller to be replaced:</source>
        <translation>Kontroler do zastąpienia:</translation>
    </message>
    <message>
        <source>Search encrypted (configured) controllers</source>
        <translation>Szukaj zaszyfrowanych (skonfigurowanych) kontrolerów</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Selected controllers:</source>
        <translation>Wybrane kontrolery:</translation>
    </message>
    <message>
        <source>Manual controller replacement</source>
        <translation>Ręczna zamiana kontrolera</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Numer seryjny</translation>
    </message>
    <message>
        <source>Connection mode</source>
        <translation>Tryb połączenia</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Lokalny</translation>
    </message>
    <message>
        <source>Custom host</source>
        <translation>Własny host</translation>
    </message>
    <message>
        <source>Copy network settings</source>
        <translation>Kopiuj ustawienia sieci</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>Adres IP</translation>
    </message>
    <message>
        <source>Netmask</source>
        <translation>Maska sieci</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Brama</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Zamień</translation>
    </message>
    <message>
        <source>Replaced controller will be deleted</source>
        <translation>Zastąpiony kontroler zostanie usunięty</translation>
    </message>
    <message>
        <source>The serial number is not valid.</source>
        <translation>Numer seryjny jest nieprawidłowy.</translation>
    </message>
    <message>
        <source>The IP address, netmask and gateway must be valid addresses.</source>
        <translation>Adres IP, maska sieci i brama muszą być prawidłowymi adresami.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>Please, select a controller from the list.</source>
        <translation>Proszę wybrać kontroler z listy.</translation>
    </message>
    <message>
        <source>Selected controller&apos;s type is different.</source>
        <translation>Typ wybranego kontrolera jest inny.</translation>
    </message>
    <message>
        <source>Selected controllers are already registred. Please remove them first!</source>
        <translation>Wybrane kontrolery są już zarejestrowane. Najpierw je usuń!</translation>
    </message>
    <message>
        <source>The custom host must be provided, if the option is selected.</source>
        <translation>Jeśli ta opcja jest wybrana, należy podać własny host.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ControllerStage</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Kontroler</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Serial no.</source>
        <translation>Nr seryjny</translation>
    </message>
    <message>
        <source>Provide later</source>
        <translation>Podaj później</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Wersja</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Oprogramowanie</translation>
    </message>
    <message>
        <source>Installation date</source>
        <translation>Data instalacji</translation>
    </message>
    <message>
        <source>Evacuation area</source>
        <translation>Strefa ewakuacji</translation>
    </message>
    <message>
        <source>Last service</source>
        <translation>Ostatni serwis</translation>
    </message>
    <message>
        <source>Tamper info</source>
        <translation>Informacja o sabotażu</translation>
    </message>
    <message>
        <source>Never tampered</source>
        <translation>Nigdy nie naruszono</translation>
    </message>
    <message>
        <source>Reset tamper info</source>
        <translation>Wyczyść informację o sabotażu</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Uwagi</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Sieć</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>Adres IP</translation>
    </message>
    <message>
        <source>Subnet mask</source>
        <translation>Maska podsieci</translation>
    </message>
    <message>
        <source>Default gateway</source>
        <translation>Brama domyślna</translation>
    </message>
    <message>
        <source>Upload network
settings immediately</source>
        <translation>Wyślij ustawienia
sieci natychmiast</translation>
    </message>
    <message>
        <source>Controller port</source>
        <translation>Port kontrolera</translation>
    </message>
    <message>
        <source>Service port</source>
        <translation>Port serwisowy</translation>
    </message>
    <message>
        <source>Custom host</source>
        <translation>Własny host</translation>
    </message>
    <message>
        <source>Default port</source>
        <translation>Port domyślny</translation>
    </message>
    <message>
        <source>Service mode</source>
        <translation>Tryb serwisowy</translation>
    </message>
    <message>
        <source>Last tampered: %1</source>
        <translation>Ostatni sabotaż: %1</translation>
    </message>
    <message>
        <source>Deactivate service mode</source>
        <translation>Wyłącz tryb serwisowy</translation>
    </message>
    <message>
        <source>Initiate service mode</source>
        <translation>Włącz tryb serwisowy</translation>
    </message>
    <message>
        <source>Controllers can be configured in advance.
By checking the &quot;Provide later&quot; checkbox a virtual controller is created which is fully configurable just like a real one.
Use the &quot;replace controller&quot; function on the site to switch the virtual with the installed one and copy every setting to it.</source>
        <translation>Kontrolery można skonfigurować z wyprzedzeniem.
Zaznaczenie pola &quot;Podaj później&quot; tworzy kontroler wirtualny, który można w pełni skonfigurować tak jak prawdziwy.
Na miejscu użyj funkcji &quot;zamień kontroler&quot;, aby zastąpić wirtualny zainstalowanym i skopiować do niego wszystkie ustawienia.</translation>
    </message>
    <message>
        <source>The information about operation and installation will be displayed when pointed on the controller in the controller list.</source>
        <translation>Informacje o eksploatacji i instalacji są wyświetlane po wskazaniu kontrolera na liście kontrolerów.</translation>
    </message>
    <message>
        <source>If the controller is reachable at a different IP address or host, please fill out this field. When provided, this should be an IP address (or hostname) and optionally a port number. Examples:
    192.168.1.20
    192.168.1.20:5000
    controller.example.com:5000

Please note that this field is only used in special cases. Provide only if you understand, what its purpose is.</source>
        <translation>Jeśli kontroler jest osiągalny pod innym adresem IP lub hostem, wypełnij to pole. Powinien to być adres IP (lub nazwa hosta) i opcjonalnie numer portu. Przykłady:
    192.168.1.20
    192.168.1.20:5000
    controller.example.com:5000

To pole jest używane tylko w szczególnych przypadkach. Wypełnij je tylko wtedy, gdy rozumiesz jego przeznaczenie.</translation>
    </message>
    <message>
        <source>Invalid serial number, use &apos;Provide later&apos; option if the serial is unknown yet</source>
        <translation>Nieprawidłowy numer seryjny; użyj opcji &apos;Podaj później&apos;, jeśli numer nie jest jeszcze znany</translation>
    </message>
    <message>
        <source>IP must be a valid IP address</source>
        <translation>IP musi być prawidłowym adresem IP</translation>
    </message>
    <message>
        <source>Netmask must be a valid network mask</source>
        <translation>Maska sieci musi być prawidłową maską</translation>
    </message>
    <message>
        <source>IP address and gateway mask mismatch</source>
        <translation>Adres IP i brama nie pasują do maski</translation>
    </message>
    <message>
        <source>IP address is already in use on an existing controller</source>
        <translation>Adres IP jest już używany przez istniejący kontroler</translation>
    </message>
    <message>
        <source>Gateway must be a valid IP address</source>
        <translation>Brama musi być prawidłowym adresem IP</translation>
    </message>
    <message>
        <source>Custom host must be a valid IP address or hostname.</source>
        <translation>Własny host musi być prawidłowym adresem IP lub nazwą hosta.</translation>
    </message>
    <message>
        <source>Controller name must be between 1 and 100 characters.</source>
        <translation>Nazwa kontrolera musi mieć od 1 do 100 znaków.</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Proszę czekać...</translation>
    </message>
    <message>
        <source>Tamper reset failed</source>
        <translation>Nie udało się wyczyścić sabotażu</translation>
    </message>
    <message>
        <source>Failed to reset tamper information. Please check the connection and try again!</source>
        <translation>Nie udało się wyczyścić informacji o sabotażu. Sprawdź połączenie i spróbuj ponownie!</translation>
    </message>
    <message>
        <source>Service mode failed</source>
        <translation>Nie udało się ustawić trybu serwisowego</translation>
    </message>
    <message>
        <source>Failed to set the service mode on the controller. Please check the connection and try again!</source>
        <translation>Nie udało się ustawić trybu serwisowego kontrolera. Sprawdź połączenie i spróbuj ponownie!</translation>
    </message>
    <message>
        <source>Update network settings</source>
        <translation>Aktualizacja ustawień sieci</translation>
    </message>
    <message>
        <source>Updating the IP address, network mask and gateway settings to the controller immediately. Are you sure?</source>
        <translation>Adres IP, maska sieci i brama zostaną natychmiast wysłane do kontrolera. Czy na pewno?</translation>
    </message>
    <message>
        <source>The network settings were sent to the controller. They are not saved yet: finish the wizard to save them.</source>
        <translation>Ustawienia sieci wysłano do kontrolera. Nie są jeszcze zapisane: aby je zapisać, zakończ kreator.</translation>
    </message>
    <message>
        <source>Failed to send the network settings to the controller. Nothing has been saved.</source>
        <translation>Nie udało się wysłać ustawień sieci do kontrolera. Nic nie zostało zapisane.</translation>
    </message>
    <message>
        <source>The UDP port must be from 1 to 65535.</source>
        <translation>Port UDP musi mieć wartość od 1 do 65535.</translation>
    </message>
    <message>
        <source>The service port must be from 1 to 65535.</source>
        <translation>Port serwisowy musi mieć wartość od 1 do 65535.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ControllersPage</name>
    <message>
        <source>Controllers</source>
        <translation>Kontrolery</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Proszę czekać...</translation>
    </message>
    <message>
        <source>No controllers yet. Find controllers with discovery, or add them manually.</source>
        <translation>Brak kontrolerów. Znajdź kontrolery za pomocą wykrywania lub dodaj je ręcznie.</translation>
    </message>
    <message>
        <source>Unable to load firmware. Please upgrade firmware.</source>
        <translation>Nie można załadować oprogramowania. Proszę zaktualizować oprogramowanie.</translation>
    </message>
    <message>
        <source>New firmware version is available.</source>
        <translation>Dostępna jest nowa wersja oprogramowania.</translation>
    </message>
    <message>
        <source>Controller seems to be at address: %1</source>
        <translation>Kontroler wydaje się być pod adresem: %1</translation>
    </message>
    <message>
        <source>Controller is not yet initialized. Use &apos;Replace&apos; or &apos;Reset and upload&apos; to do the initialization.</source>
        <translation>Kontroler nie został jeszcze zainicjowany. Użyj opcji „Zamień” lub „Resetuj i wyślij”, aby go zainicjować.</translation>
    </message>
    <message>
        <source>Controller&apos;s password is different than the system password. Try &apos;Reset and upload&apos; to resolve this issue.</source>
        <translation>Hasło kontrolera różni się od hasła systemowego. Spróbuj opcji „Resetuj i wyślij”, aby rozwiązać ten problem.</translation>
    </message>
    <message>
        <source>Test communication</source>
        <translation>Testuj komunikację</translation>
    </message>
    <message>
        <source>Controller datasheet</source>
        <translation>Karta kontrolera</translation>
    </message>
    <message>
        <source>Discovery</source>
        <translation>Wykrywanie</translation>
    </message>
    <message>
        <source>New controller</source>
        <translation>Nowy kontroler</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Replace controller</source>
        <translation>Zamień kontroler</translation>
    </message>
    <message>
        <source>Reset and upload</source>
        <translation>Resetuj i wyślij</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Uruchom ponownie</translation>
    </message>
    <message>
        <source>Upgrade firmware</source>
        <translation>Aktualizuj oprogramowanie</translation>
    </message>
    <message>
        <source>No controller selected</source>
        <translation>Nie wybrano kontrolera</translation>
    </message>
    <message>
        <source>Multiple controllers selected</source>
        <translation>Wybrano wiele kontrolerów</translation>
    </message>
    <message>
        <source>You cannot delete Controllers while uploading!</source>
        <translation>Nie można usuwać kontrolerów podczas wysyłania!</translation>
    </message>
    <message>
        <source>Selected controlles do not need a firmware upgrade</source>
        <translation>Wybrane kontrolery nie wymagają aktualizacji oprogramowania</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>No IP addresses left in the IP pool.</source>
        <translation>W puli adresów IP nie pozostał żaden adres.</translation>
    </message>
    <message>
        <source>Edit controller</source>
        <translation>Edytuj kontroler</translation>
    </message>
    <message>
        <source>Cannot delete Controller</source>
        <translation>Nie można usunąć kontrolera</translation>
    </message>
    <message>
        <source>Controller(s) will be deleted. Continue?</source>
        <translation>Kontroler(y) zostaną usunięte. Kontynuować?</translation>
    </message>
    <message>
        <source>Serial number is not provided yet.</source>
        <translation>Numer seryjny nie został jeszcze podany.</translation>
    </message>
    <message>
        <source>Cannot reset controllers</source>
        <translation>Nie można zresetować kontrolerów</translation>
    </message>
    <message>
        <source>Controllers without a valid serial cannot be reset.</source>
        <translation>Kontrolerów bez prawidłowego numeru seryjnego nie można zresetować.</translation>
    </message>
    <message>
        <source>Reset controllers?</source>
        <translation>Zresetować kontrolery?</translation>
    </message>
    <message>
        <source>Are you sure you want to reset all the selected controllers?</source>
        <translation>Czy na pewno chcesz zresetować wszystkie wybrane kontrolery?</translation>
    </message>
    <message>
        <source>Several controllers have events, which have not been collected yet. These events will be lost if you continue. Are you sure you want to reset all the selected controllers?</source>
        <translation>Kilka kontrolerów ma zdarzenia, które nie zostały jeszcze pobrane. Jeśli będziesz kontynuować, zdarzenia te zostaną utracone. Czy na pewno chcesz zresetować wszystkie wybrane kontrolery?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Unable to reset and upload the selected controllers.</source>
        <translation>Nie można zresetować i wysłać wybranych kontrolerów.</translation>
    </message>
    <message>
        <source>Reset controller: %1</source>
        <translation>Reset kontrolera: %1</translation>
    </message>
    <message>
        <source>Cannot reboot controllers</source>
        <translation>Nie można ponownie uruchomić kontrolerów</translation>
    </message>
    <message>
        <source>Controllers without a valid serial cannot be rebooted.</source>
        <translation>Kontrolerów bez prawidłowego numeru seryjnego nie można ponownie uruchomić.</translation>
    </message>
    <message>
        <source>Cannot upgrade controllers</source>
        <translation>Nie można zaktualizować kontrolerów</translation>
    </message>
    <message>
        <source>Controllers without a valid serial cannot be upgraded.</source>
        <translation>Kontrolerów bez prawidłowego numeru seryjnego nie można zaktualizować.</translation>
    </message>
    <message>
        <source>Update firmware?</source>
        <translation>Zaktualizować oprogramowanie?</translation>
    </message>
    <message>
        <source>Are you sure you want to update firmware on the following controllers?</source>
        <translation>Czy na pewno chcesz zaktualizować oprogramowanie następujących kontrolerów?</translation>
    </message>
    <message>
        <source>

This operation cannot be undone. Continue?</source>
        <translation>

Tej operacji nie można cofnąć. Kontynuować?</translation>
    </message>
    <message>
        <source>Unable to update firmware on the selected controllers.</source>
        <translation>Nie można zaktualizować oprogramowania wybranych kontrolerów.</translation>
    </message>
    <message>
        <source>Firmware upgrade: %1</source>
        <translation>Aktualizacja oprogramowania: %1</translation>
    </message>
    <message>
        <source>Controller firmware has been successfully upgraded.</source>
        <translation>Oprogramowanie kontrolera zostało pomyślnie zaktualizowane.</translation>
    </message>
    <message>
        <source>Controller firmware upgrade failed.</source>
        <translation>Aktualizacja oprogramowania kontrolera nie powiodła się.</translation>
    </message>
    <message>
        <source>Controller will not work until upgrade is completed.</source>
        <translation>Kontroler nie będzie działał do zakończenia aktualizacji.</translation>
    </message>
    <message>
        <source>Controller is not yet initialized: it does not answer. Its reset waits for it and uploads its configuration once it answers.</source>
        <translation>Kontroler nie jest jeszcze zainicjowany: nie odpowiada. Jego reset czeka na niego i wgra jego konfigurację, gdy tylko odpowie.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Nieznany błąd</translation>
    </message>
    <message>
        <source>These controllers hold events that are not stored yet; deleted, they lose them:</source>
        <translation>Te kontrolery przechowują zdarzenia, które nie zostały jeszcze zapisane; po usunięciu zostaną one utracone:</translation>
    </message>
    <message numerus="yes">
        <source>%1 - %2: %n event(s)</source>
        <translation>
            <numerusform>%1 - %2: %n zdarzenie</numerusform>
            <numerusform>%1 - %2: %n zdarzenia</numerusform>
            <numerusform>%1 - %2: %n zdarzeń</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete them all the same?</source>
        <translation>Czy mimo to je usunąć?</translation>
    </message>
    <message>
        <source>Events not stored yet</source>
        <translation>Zdarzenia jeszcze niezapisane</translation>
    </message>
</context>
<context>
    <name>sarvik::client::CurrentCardRow</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Replace this card</source>
        <translation>Zastąp tę kartę</translation>
    </message>
    <message>
        <source>123.12234</source>
        <translation>123.12234</translation>
    </message>
    <message>
        <source>Valid from</source>
        <translation>Ważna od</translation>
    </message>
    <message>
        <source>yyyy.MM.dd HH:mm</source>
        <translation>dd.MM.yyyy HH:mm</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Valid to</source>
        <translation>Ważna do</translation>
    </message>
    <message>
        <source>unlimited</source>
        <translation>bezterminowo</translation>
    </message>
    <message>
        <source>valid</source>
        <translation>ważna</translation>
    </message>
    <message>
        <source>(permanent)</source>
        <translation>(stała)</translation>
    </message>
    <message>
        <source>Recycle card</source>
        <translation>Odzyskaj kartę</translation>
    </message>
    <message>
        <source>(normal card)</source>
        <translation>(zwykła karta)</translation>
    </message>
    <message>
        <source>Newly added</source>
        <translation>Nowo dodana</translation>
    </message>
    <message>
        <source>Replaced</source>
        <translation>Zastąpiona</translation>
    </message>
    <message>
        <source>To be replaced</source>
        <translation>Do zastąpienia</translation>
    </message>
</context>
<context>
    <name>sarvik::client::CurrentCardsHeader</name>
    <message>
        <source>Card number</source>
        <translation>Numer karty</translation>
    </message>
    <message>
        <source>Validity</source>
        <translation>Ważność</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stan</translation>
    </message>
    <message>
        <source>Additional</source>
        <translation>Dodatkowe</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DashboardConfigurationDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Dashboard widgets</source>
        <translation>Widżety pulpitu</translation>
    </message>
    <message>
        <source>Dashboard notifications</source>
        <translation>Powiadomienia pulpitu</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DashboardNotificationWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otwórz</translation>
    </message>
    <message>
        <source>Remove shortcut</source>
        <translation>Usuń skrót</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this shortcut?</source>
        <translation>Czy na pewno chcesz usunąć ten skrót?</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DashboardPageBase</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Powiadomienia</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Skróty</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Pulpit</translation>
    </message>
    <message>
        <source>There is 1 pending upload waiting.</source>
        <translation>1 wysyłanie oczekuje w kolejce.</translation>
    </message>
    <message>
        <source>There are %1 pending uploads waiting.</source>
        <translation>Oczekujące wysyłania: %1.</translation>
    </message>
    <message>
        <source>Pending uploads</source>
        <translation>Oczekujące wysyłania</translation>
    </message>
    <message>
        <source>There is 1 expired user. </source>
        <translation>1 użytkownik ma wygasłą ważność. </translation>
    </message>
    <message>
        <source>There are %1 expired users. </source>
        <translation>Użytkownicy z wygasłą ważnością: %1. </translation>
    </message>
    <message>
        <source>There is 1 user who will expire in less than a month.</source>
        <translation>Ważność 1 użytkownika wygaśnie za mniej niż miesiąc.</translation>
    </message>
    <message>
        <source>There are %1 users who will expire in less than a month.</source>
        <translation>Użytkownicy, których ważność wygaśnie za mniej niż miesiąc: %1.</translation>
    </message>
    <message>
        <source>Expired users</source>
        <translation>Użytkownicy z wygasłą ważnością</translation>
    </message>
    <message>
        <source>There are %1 temporary and %2 visitor cards that have been expired at least a week ago.</source>
        <translation>Co najmniej tydzień temu wygasły karty tymczasowe (%1) i karty gości (%2).</translation>
    </message>
    <message>
        <source>There are %1 visitor %2 that have been expired at least a week ago.</source>
        <translation>Karty gości, które wygasły co najmniej tydzień temu: %1 %2.</translation>
    </message>
    <message>
        <source>There are %1 temporary %2 that have been expired at least a week ago.</source>
        <translation>Karty tymczasowe, które wygasły co najmniej tydzień temu: %1 %2.</translation>
    </message>
    <message>
        <source>Expired cards</source>
        <translation>Wygasłe karty</translation>
    </message>
    <message>
        <source>Software upgrade</source>
        <translation>Aktualizacja oprogramowania</translation>
    </message>
    <message>
        <source>New software version (%1) is available</source>
        <translation>Dostępna jest nowa wersja oprogramowania (%1)</translation>
    </message>
    <message>
        <source>Firmware upgrade</source>
        <translation>Aktualizacja oprogramowania sprzętowego</translation>
    </message>
    <message>
        <source>1 controller needs firmware upgrade.</source>
        <translation>1 kontroler wymaga aktualizacji oprogramowania sprzętowego.</translation>
    </message>
    <message>
        <source>%1 controllers need firmware upgrade.</source>
        <translation>Kontrolery wymagające aktualizacji oprogramowania sprzętowego: %1.</translation>
    </message>
    <message>
        <source>1 terminal needs firmware upgrade.</source>
        <translation>1 terminal wymaga aktualizacji oprogramowania sprzętowego.</translation>
    </message>
    <message>
        <source>%1 terminals need firmware upgrade.</source>
        <translation>Terminale wymagające aktualizacji oprogramowania sprzętowego: %1.</translation>
    </message>
    <message>
        <source>1 device needs firmware upgrade.</source>
        <translation>1 urządzenie wymaga aktualizacji oprogramowania sprzętowego.</translation>
    </message>
    <message>
        <source>%1 devices need firmware upgrade.</source>
        <translation>Urządzenia wymagające aktualizacji oprogramowania sprzętowego: %1.</translation>
    </message>
    <message>
        <source>Communication issues</source>
        <translation>Problemy z komunikacją</translation>
    </message>
    <message>
        <source>1 controller has communication troubles.</source>
        <translation>1 kontroler ma problemy z komunikacją.</translation>
    </message>
    <message>
        <source>%1 controllers have communication troubles.</source>
        <translation>Kontrolery z problemami z komunikacją: %1.</translation>
    </message>
    <message>
        <source>1 terminal has communication troubles.</source>
        <translation>1 terminal ma problemy z komunikacją.</translation>
    </message>
    <message>
        <source>%1 terminals have communication troubles.</source>
        <translation>Terminale z problemami z komunikacją: %1.</translation>
    </message>
    <message>
        <source>1 device has communication troubles.</source>
        <translation>1 urządzenie ma problemy z komunikacją.</translation>
    </message>
    <message>
        <source>%1 devices have communication troubles.</source>
        <translation>Urządzenia z problemami z komunikacją: %1.</translation>
    </message>
    <message>
        <source>Invalid upload folder</source>
        <translation>Nieprawidłowy folder przesyłania</translation>
    </message>
    <message>
        <source>The configured upload folder is not writable</source>
        <translation>Nie można zapisywać w skonfigurowanym folderze przesyłania</translation>
    </message>
    <message>
        <source>Invalid capture folder</source>
        <translation>Nieprawidłowy folder nagrań</translation>
    </message>
    <message>
        <source>The configured capture folder is not writable</source>
        <translation>Nie można zapisywać w skonfigurowanym folderze nagrań</translation>
    </message>
    <message>
        <source>Configure dashboard</source>
        <translation>Konfiguruj pulpit</translation>
    </message>
    <message>
        <source>Start Evacuation</source>
        <translation>Rozpocznij ewakuację</translation>
    </message>
    <message>
        <source>Start disaster plans</source>
        <translation>Uruchom plany awaryjne</translation>
    </message>
    <message>
        <source>Dashboard configuration</source>
        <translation>Konfiguracja pulpitu</translation>
    </message>
    <message>
        <source>Start evacuation</source>
        <translation>Rozpocznij ewakuację</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DashboardWidgetBase</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Remove widget</source>
        <translation>Usuń widżet</translation>
    </message>
    <message>
        <source>Change widget size</source>
        <translation>Zmień rozmiar widżetu</translation>
    </message>
    <message>
        <source>Error loading widget</source>
        <translation>Błąd wczytywania widżetu</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DatabasePostgreSQLStage</name>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nazwa użytkownika</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Baza danych</translation>
    </message>
    <message>
        <source>Connection OK</source>
        <translation>Połączenie OK</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Testuj połączenie</translation>
    </message>
    <message>
        <source>Cannot connect to database</source>
        <translation>Nie można połączyć się z bazą danych</translation>
    </message>
    <message>
        <source>The password must be typed again for another server or user name.</source>
        <translation>Dla innego serwera lub innej nazwy użytkownika hasło trzeba wpisać ponownie.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DatabaseSQLiteStage</name>
    <message>
        <source>Path</source>
        <translation>Ścieżka</translation>
    </message>
    <message>
        <source>Create new</source>
        <translation>Utwórz nową</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Przeglądaj</translation>
    </message>
    <message>
        <source>No database file selected</source>
        <translation>Nie wybrano pliku bazy danych</translation>
    </message>
    <message>
        <source>Open database</source>
        <translation>Otwórz bazę danych</translation>
    </message>
    <message>
        <source>Database Files (*.db3)</source>
        <translation>Pliki baz danych (*.db3)</translation>
    </message>
    <message>
        <source>File already exists</source>
        <translation>Plik już istnieje</translation>
    </message>
    <message>
        <source>This file already exists, please try again.</source>
        <translation>Ten plik już istnieje, spróbuj ponownie.</translation>
    </message>
    <message>
        <source>Database path error</source>
        <translation>Błąd ścieżki bazy danych</translation>
    </message>
    <message>
        <source>Cannot write file</source>
        <translation>Nie można zapisać pliku</translation>
    </message>
    <message>
        <source>An error occurred while trying to write the selected database file</source>
        <translation>Podczas zapisu wybranego pliku bazy danych wystąpił błąd</translation>
    </message>
    <message>
        <source>The file %1 is not a database.</source>
        <translation>Plik %1 nie jest bazą danych.</translation>
    </message>
    <message>
        <source>The database file cannot be opened: %1</source>
        <translation>Nie można otworzyć pliku bazy danych: %1</translation>
    </message>
    <message>
        <source>The database path %1 is not absolute.</source>
        <translation>Ścieżka bazy danych %1 nie jest bezwzględna.</translation>
    </message>
    <message>
        <source>%1 is not a file.</source>
        <translation>%1 nie jest plikiem.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Folder %1 nie istnieje.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DatabaseTypeStage</name>
    <message>
        <source>Database type</source>
        <translation>Typ bazy danych</translation>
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
        <translation>Nazwa połączenia</translation>
    </message>
    <message>
        <source>Name can&apos;t be empty</source>
        <translation>Nazwa nie może być pusta</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DayOffSummaryIntervalProvider</name>
    <message>
        <source>Unite intervals</source>
        <translation>Łącz okresy</translation>
    </message>
    <message>
        <source>If there are only rest days between two day off periods,
it will be counted as one interval.</source>
        <translation>Jeśli między dwoma okresami nieobecności są tylko dni wolne,
będą liczone jako jeden okres.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DaySelectorWidget</name>
    <message>
        <source>None</source>
        <translation>Brak</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Wszystkie</translation>
    </message>
    <message>
        <source>Workdays</source>
        <translation>Dni robocze</translation>
    </message>
    <message>
        <source>Restdays</source>
        <translation>Dni wolne</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Niestandardowe</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Dni tygodnia</translation>
    </message>
    <message>
        <source>Quick select</source>
        <translation>Szybki wybór</translation>
    </message>
    <message>
        <source>More days</source>
        <translation>Więcej dni</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DepartmentDialogBase</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Dział</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Payroll code</source>
        <translation>Kod płacowy</translation>
    </message>
    <message>
        <source>Hide members of other departments</source>
        <translation>Ukryj członków innych działów</translation>
    </message>
    <message>
        <source>Names</source>
        <translation>Nazwy</translation>
    </message>
    <message>
        <source>Overwrite responsible users in all departments</source>
        <translation>Nadpisz osoby odpowiedzialne we wszystkich działach</translation>
    </message>
    <message>
        <source>Parent</source>
        <translation>Dział nadrzędny</translation>
    </message>
    <message>
        <source>Members</source>
        <translation>Członkowie</translation>
    </message>
    <message>
        <source>A department already exits with this name at the same level!</source>
        <translation>Na tym poziomie istnieje już dział o tej nazwie!</translation>
    </message>
    <message>
        <source>Departments</source>
        <translation>Działy</translation>
    </message>
    <message>
        <source>Department name cannot be empty.</source>
        <translation>Nazwa działu nie może być pusta.</translation>
    </message>
    <message>
        <source>Department name must be between 1 and 100 characters.</source>
        <translation>Nazwa działu musi mieć od 1 do 100 znaków.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DepartmentHistoryDialog</name>
    <message>
        <source>dialog</source>
        <translation>okno dialogowe</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Dział</translation>
    </message>
    <message>
        <source>Assigned</source>
        <translation>Przypisano</translation>
    </message>
    <message>
        <source>Operative from</source>
        <translation>Obowiązuje od</translation>
    </message>
    <message>
        <source>Operative to</source>
        <translation>Obowiązuje do</translation>
    </message>
    <message>
        <source>Operations</source>
        <translation>Operacje</translation>
    </message>
    <message>
        <source>Edit history of departments</source>
        <translation>Edycja historii działów</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historia</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Potwierdź</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Przywróć</translation>
    </message>
    <message>
        <source>This user does not have any department assignment data.</source>
        <translation>Ten użytkownik nie ma żadnych danych o przypisaniu do działów.</translation>
    </message>
    <message>
        <source>Not in a department</source>
        <translation>Poza działem</translation>
    </message>
    <message>
        <source>No access</source>
        <translation>Brak dostępu</translation>
    </message>
    <message>
        <source>Cannot modify the history of this employee</source>
        <translation>Nie można zmienić historii tego pracownika</translation>
    </message>
    <message>
        <source>Invalidate department assignments</source>
        <translation>Unieważnienie przypisań do działów</translation>
    </message>
    <message>
        <source>This change will overwrite department assignment and will invalidate it in the worktime.</source>
        <translation>Ta zmiana nadpisze przypisanie do działu i unieważni je w czasie pracy.</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Niezapisane zmiany</translation>
    </message>
    <message>
        <source>There are unsaved changes. Would you like to save them before continuing?</source>
        <translation>Istnieją niezapisane zmiany. Czy chcesz je zapisać przed kontynuowaniem?</translation>
    </message>
    <message>
        <source>No user selected, please select one!</source>
        <translation>Nie wybrano użytkownika, wybierz jednego!</translation>
    </message>
    <message>
        <source>[Deleted] %1</source>
        <translation>[Usunięty] %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DepartmentNameDelegate</name>
    <message>
        <source>Department name</source>
        <translation>Nazwa działu</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DepartmentsPane</name>
    <message>
        <source>Departments</source>
        <translation>Działy</translation>
    </message>
    <message>
        <source>Show users</source>
        <translation>Pokaż użytkowników</translation>
    </message>
    <message>
        <source>Hide users</source>
        <translation>Ukryj użytkowników</translation>
    </message>
    <message>
        <source>Editor is not open</source>
        <translation>Edytor nie jest otwarty</translation>
    </message>
    <message>
        <source>Add department</source>
        <translation>Dodaj dział</translation>
    </message>
    <message>
        <source>Delete department</source>
        <translation>Usuń dział</translation>
    </message>
    <message>
        <source>No department selected</source>
        <translation>Nie wybrano działu</translation>
    </message>
    <message>
        <source>Unassign</source>
        <translation>Cofnij przypisanie</translation>
    </message>
    <message>
        <source>No department or user selected</source>
        <translation>Nie wybrano działu ani użytkownika</translation>
    </message>
    <message>
        <source>Selected item is neither a department nor a user</source>
        <translation>Wybrany element nie jest ani działem, ani użytkownikiem</translation>
    </message>
    <message>
        <source>Edit department</source>
        <translation>Edytuj dział</translation>
    </message>
    <message>
        <source>Editor is open</source>
        <translation>Edytor jest otwarty</translation>
    </message>
    <message>
        <source>Not exactly one department selected</source>
        <translation>Nie wybrano dokładnie jednego działu</translation>
    </message>
    <message>
        <source>Assign responsible users</source>
        <translation>Przypisz osoby odpowiedzialne</translation>
    </message>
    <message>
        <source>Department name already exists</source>
        <translation>Nazwa działu już istnieje</translation>
    </message>
    <message>
        <source>Department names on the same level must be unique! 
Wrong department name: </source>
        <translation>Nazwy działów na tym samym poziomie muszą być unikalne! 
Błędna nazwa działu: </translation>
    </message>
    <message>
        <source>Wrong department name</source>
        <translation>Nieprawidłowa nazwa działu</translation>
    </message>
    <message>
        <source>Department name length must be between 1 and 100. Wrong names are: </source>
        <translation>Długość nazwy działu musi wynosić od 1 do 100. Błędne nazwy: </translation>
    </message>
    <message>
        <source>New department</source>
        <translation>Nowy dział</translation>
    </message>
    <message>
        <source>Department history</source>
        <translation>Historia działów</translation>
    </message>
    <message>
        <source>Department name length must be between 1 and 100.</source>
        <translation>Długość nazwy działu musi wynosić od 1 do 100 znaków.</translation>
    </message>
    <message>
        <source>User %1 is already assigned to %2 department.</source>
        <translation>Użytkownik %1 jest już przypisany do działu %2.</translation>
    </message>
    <message>
        <source>And %1 more</source>
        <translation>I %1 więcej</translation>
    </message>
    <message>
        <source>The following users are already assigned to %1:
%2</source>
        <translation>Następujący użytkownicy są już przypisani do %1:
%2</translation>
    </message>
    <message>
        <source>The following users are already assigned to their departments:
%1</source>
        <translation>Następujący użytkownicy są już przypisani do swoich działów:
%1</translation>
    </message>
    <message>
        <source>Department assignment</source>
        <translation>Przypisanie do działu</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DepartmentsTreeView</name>
    <message>
        <source>Users</source>
        <translation>Użytkownicy</translation>
    </message>
    <message>
        <source>Departments</source>
        <translation>Działy</translation>
    </message>
    <message>
        <source>Entities</source>
        <translation>Elementy</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DetailViewBase</name>
    <message>
        <source>Not editing</source>
        <translation>Brak edycji</translation>
    </message>
    <message>
        <source>Not exactly one item selected</source>
        <translation>Nie zaznaczono dokładnie jednego elementu</translation>
    </message>
    <message>
        <source>No item selected</source>
        <translation>Nie zaznaczono żadnego elementu</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nowy</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Wyłącz</translation>
    </message>
    <message>
        <source>enable</source>
        <translation>włącz</translation>
    </message>
    <message>
        <source>disable</source>
        <translation>wyłącz</translation>
    </message>
    <message>
        <source>Function scope warning: 
Cannot use global and local functions on the same reader. 
Global function settings will be ignored.</source>
        <translation>Ostrzeżenie o zakresie funkcji: 
Na tym samym czytniku nie można używać funkcji globalnych i lokalnych. 
Ustawienia funkcji globalnych zostaną pominięte.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DialogBase</name>
    <message>
        <source>Lock lost</source>
        <translation>Utracono blokadę</translation>
    </message>
    <message>
        <source>Critical error: the lock lost, data might be changed on the server. All changes going to be reverted!</source>
        <translation>Błąd krytyczny: utracono blokadę, dane mogły zostać zmienione na serwerze. Wszystkie zmiany zostaną wycofane!</translation>
    </message>
    <message>
        <source>The contents of the dialog cannot be currently edited. Probably an operator is editing its values or the system is generating a report.</source>
        <translation>Zawartości okna nie można teraz edytować. Prawdopodobnie operator edytuje jego wartości lub system generuje raport.</translation>
    </message>
    <message>
        <source>The contents of the dialog cannot be currently edited. Probably an operator is editing its values or the system is generating a report. Editing is in progress by:</source>
        <translation>Zawartości okna nie można teraz edytować. Prawdopodobnie operator edytuje jego wartości lub system generuje raport. Edycję prowadzi:</translation>
    </message>
    <message>
        <source>Read-only mode</source>
        <translation>Tryb tylko do odczytu</translation>
    </message>
    <message>
        <source>Access denied!</source>
        <translation>Odmowa dostępu!</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DisasterNotificationWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Evacuation</source>
        <translation>Ewakuacja</translation>
    </message>
    <message>
        <source>Disaster</source>
        <translation>Katastrofa</translation>
    </message>
    <message>
        <source>Disaster: %1</source>
        <translation>Katastrofa: %1</translation>
    </message>
    <message>
        <source>%1 disasters active</source>
        <translation>Aktywne katastrofy: %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DiscoveryDialog</name>
    <message>
        <source>Discovery</source>
        <translation>Wykrywanie</translation>
    </message>
    <message>
        <source>Settings:</source>
        <translation>Ustawienia:</translation>
    </message>
    <message>
        <source>Search encrypted (configured) controllers</source>
        <translation>Szukaj zaszyfrowanych (skonfigurowanych) kontrolerów</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Uruchom ponownie</translation>
    </message>
    <message>
        <source>Controllers:</source>
        <translation>Kontrolery:</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Numer seryjny</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Sprzęt</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Oprogramowanie</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>Adres IP</translation>
    </message>
    <message>
        <source>UDP port</source>
        <translation>Port UDP</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protokół</translation>
    </message>
    <message>
        <source>Initialize controller: %1</source>
        <translation>Inicjalizacja kontrolera: %1</translation>
    </message>
    <message>
        <source>Add selected controllers</source>
        <translation>Dodaj wybrane kontrolery</translation>
    </message>
    <message>
        <source>If it is not permited, the discovery won&apos;t show the already added controllers.If you permit it, the already added controllers will be displayed at the end of the list.</source>
        <translation>Jeśli nie zezwolisz, wykrywanie nie pokaże już dodanych kontrolerów. Jeśli zezwolisz, już dodane kontrolery zostaną wyświetlone na końcu listy.</translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation>Dodaj %1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>Not enough IP addresses left in the IP pool. There is only %1 free IP adresses.</source>
        <translation>W puli adresów IP nie pozostało wystarczająco adresów. Wolnych adresów IP jest tylko %1.</translation>
    </message>
    <message>
        <source>Controller already exists</source>
        <translation>Kontroler już istnieje</translation>
    </message>
    <message>
        <source>There are controllers with serial numbers already in use. Only the new controllers will be added.</source>
        <translation>Niektóre kontrolery mają numery seryjne, które są już używane. Zostaną dodane tylko nowe kontrolery.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DiscoveryDialogTableModel</name>
    <message>
        <source>True</source>
        <translation>Tak</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Nie</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorBasicsWidget</name>
    <message>
        <source>Fingerprint</source>
        <translation>Odcisk palca</translation>
    </message>
    <message>
        <source>Vehicle Entry Point</source>
        <translation>Punkt wjazdu pojazdów</translation>
    </message>
    <message>
        <source>Door #%1 - Name</source>
        <translation>Drzwi nr %1 - Nazwa</translation>
    </message>
    <message>
        <source>Door #%1 - Type</source>
        <translation>Drzwi nr %1 - Typ</translation>
    </message>
    <message>
        <source>Door #%1 - Kind</source>
        <translation>Drzwi nr %1 - Rodzaj</translation>
    </message>
    <message>
        <source>%1 (needs 2 readers)</source>
        <translation>%1 (wymaga 2 czytników)</translation>
    </message>
    <message>
        <source>Unmark as vehicle entry point?</source>
        <translation>Usunąć oznaczenie punktu wjazdu pojazdów?</translation>
    </message>
    <message>
        <source>An LPR is assigned to one of the door&apos;s readers. Do you really want to remove this door from vehicle entry points? LPR channel connection will be deleted.</source>
        <translation>Do jednego z czytników drzwi przypisano czytnik tablic rejestracyjnych (LPR). Czy na pewno usunąć te drzwi z punktów wjazdu pojazdów? Połączenie z kanałem LPR zostanie usunięte.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorDataLineWidget</name>
    <message>
        <source>Door datasheet</source>
        <translation>Arkusz danych drzwi</translation>
    </message>
    <message>
        <source> - Deleted</source>
        <translation> - Usunięty</translation>
    </message>
    <message>
        <source>One-way</source>
        <translation>Jednokierunkowe</translation>
    </message>
    <message>
        <source>Two-way</source>
        <translation>Dwukierunkowe</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>(Controlled)</source>
        <translation>(Sterowany)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorDatasheet</name>
    <message>
        <source>General</source>
        <translation>Ogólne</translation>
    </message>
    <message>
        <source>Edit controller</source>
        <translation>Edytuj kontroler</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Kontroler</translation>
    </message>
    <message>
        <source>Door name</source>
        <translation>Nazwa drzwi</translation>
    </message>
    <message>
        <source>Zones</source>
        <translation>Strefy</translation>
    </message>
    <message>
        <source>Relay delay</source>
        <translation>Opóźnienie przekaźnika</translation>
    </message>
    <message>
        <source>Relay delay for handicapped</source>
        <translation>Opóźnienie przekaźnika dla niepełnosprawnych</translation>
    </message>
    <message>
        <source>Opening sensor</source>
        <translation>Czujnik otwarcia</translation>
    </message>
    <message>
        <source>Door type</source>
        <translation>Typ drzwi</translation>
    </message>
    <message>
        <source>&quot;IN&quot; reader type</source>
        <translation>Typ czytnika &quot;WE&quot;</translation>
    </message>
    <message>
        <source>&quot;OUT&quot; reader type</source>
        <translation>Typ czytnika &quot;WY&quot;</translation>
    </message>
    <message>
        <source>Special features</source>
        <translation>Funkcje specjalne</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>Drzwi</translation>
    </message>
    <message>
        <source>&quot;IN&quot; reader</source>
        <translation>Czytnik &quot;WE&quot;</translation>
    </message>
    <message>
        <source>&quot;OUT&quot; reader</source>
        <translation>Czytnik &quot;WY&quot;</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Alarmy</translation>
    </message>
    <message>
        <source>Alert settings</source>
        <translation>Ustawienia alarmów</translation>
    </message>
    <message>
        <source>Door profile</source>
        <translation>Profil drzwi</translation>
    </message>
    <message>
        <source>Door profiles</source>
        <translation>Profile drzwi</translation>
    </message>
    <message>
        <source>Current profile</source>
        <translation>Bieżący profil</translation>
    </message>
    <message>
        <source>Last events</source>
        <translation>Ostatnie zdarzenia</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Zdarzenia</translation>
    </message>
    <message>
        <source>Reader kind</source>
        <translation>Rodzaj czytnika</translation>
    </message>
    <message>
        <source>Reader  mode</source>
        <translation>Tryb czytnika</translation>
    </message>
    <message>
        <source>Reader role</source>
        <translation>Rola czytnika</translation>
    </message>
    <message>
        <source>Do not disturb</source>
        <translation>Nie przeszkadzać</translation>
    </message>
    <message>
        <source>Supercode</source>
        <translation>Superkod</translation>
    </message>
    <message>
        <source>Threatcode</source>
        <translation>Kod zagrożenia</translation>
    </message>
    <message>
        <source>Bruteforce protection</source>
        <translation>Ochrona przed atakiem siłowym</translation>
    </message>
    <message>
        <source>Privileges</source>
        <translation>Uprawnienia</translation>
    </message>
    <message>
        <source>Change privileges</source>
        <translation>Zmień uprawnienia</translation>
    </message>
    <message>
        <source>Managers</source>
        <translation>Zarządcy</translation>
    </message>
    <message>
        <source>The datasheet could not be refreshed; it shows the data of its last load.</source>
        <translation>Nie udało się odświeżyć karty; pokazuje dane z ostatniego wczytania.</translation>
    </message>
    <message>
        <source>Door datasheet</source>
        <translation>Arkusz danych drzwi</translation>
    </message>
    <message>
        <source> - Deleted</source>
        <translation> - Usunięty</translation>
    </message>
    <message>
        <source>%1 - %2 - Door datasheet%3</source>
        <translation>%1 - %2 - Karta drzwi%3</translation>
    </message>
    <message>
        <source>Time profile</source>
        <translation>Profil czasowy</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Brak</translation>
    </message>
    <message>
        <source>Grantor</source>
        <translation>Nadający</translation>
    </message>
    <message>
        <source>Granted on</source>
        <translation>Data nadania</translation>
    </message>
    <message>
        <source>The door cannot be shown: it does not exist or cannot be read.</source>
        <translation>Nie można pokazać drzwi: nie istnieją lub nie można ich odczytać.</translation>
    </message>
    <message>
        <source>No opening sensor</source>
        <translation>Brak czujnika otwarcia</translation>
    </message>
    <message>
        <source>Built-in opening sensor</source>
        <translation>Wbudowany czujnik otwarcia</translation>
    </message>
    <message>
        <source>Internal: %1</source>
        <translation>Wewnętrzne: %1</translation>
    </message>
    <message>
        <source>%1 &gt; %2</source>
        <translation>%1 &gt; %2</translation>
    </message>
    <message>
        <source>(outside)</source>
        <translation>(na zewnątrz)</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(nie ustawiono)</translation>
    </message>
    <message>
        <source>(Default) %1 ms</source>
        <translation>(Domyślnie) %1 ms</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>Random checking</source>
        <translation>Kontrola losowa</translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>Otwórz %1</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(brak)</translation>
    </message>
    <message>
        <source>Default settings apply; %1</source>
        <translation>Obowiązują ustawienia domyślne; %1</translation>
    </message>
    <message>
        <source>No alert set</source>
        <translation>Nie ustawiono alarmów</translation>
    </message>
    <message>
        <source>Invalid card</source>
        <translation>Nieważna karta</translation>
    </message>
    <message>
        <source>Unknown card</source>
        <translation>Nieznana karta</translation>
    </message>
    <message>
        <source>Lost card</source>
        <translation>Zgubiona karta</translation>
    </message>
    <message>
        <source>Forced open</source>
        <translation>Wyważenie</translation>
    </message>
    <message>
        <source>Open too long (%1 secs)</source>
        <translation>Zbyt długo otwarte (%1 s)</translation>
    </message>
    <message>
        <source>%1 (since %2)</source>
        <translation>%1 (od %2)</translation>
    </message>
    <message>
        <source>Controlled</source>
        <translation>Kontrolowane</translation>
    </message>
    <message>
        <source> will be replaced to %1 on %2</source>
        <translation>, zostanie zastąpiony przez %1 dnia %2</translation>
    </message>
    <message>
        <source>Default settings %1</source>
        <translation>Ustawienia domyślne %1</translation>
    </message>
    <message>
        <source>(Enabled)</source>
        <translation>(Włączone)</translation>
    </message>
    <message>
        <source>(Disabled)</source>
        <translation>(Wyłączone)</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Włączone</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Wyłączone</translation>
    </message>
    <message>
        <source>(No keyboard)</source>
        <translation>(Brak klawiatury)</translation>
    </message>
    <message>
        <source>No door was given to show.</source>
        <translation>Nie podano drzwi do pokazania.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorListTab</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Doors</source>
        <translation>Drzwi</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Szczegóły</translation>
    </message>
    <message>
        <source>Door list</source>
        <translation>Lista drzwi</translation>
    </message>
    <message>
        <source>Select a door from the list to inspect its datasheet</source>
        <translation>Wybierz drzwi z listy, aby obejrzeć ich kartę</translation>
    </message>
    <message>
        <source>Add a controller in the controllers menu to handle doors</source>
        <translation>Dodaj kontroler w menu kontrolerów, aby obsługiwać drzwi</translation>
    </message>
    <message>
        <source>Door datasheet</source>
        <translation>Karta drzwi</translation>
    </message>
    <message>
        <source>The door datasheet is not available yet</source>
        <translation>Karta drzwi nie jest jeszcze dostępna</translation>
    </message>
    <message>
        <source>Remote open</source>
        <translation>Zdalne otwarcie</translation>
    </message>
    <message>
        <source>Assign profile</source>
        <translation>Przypisz profil</translation>
    </message>
    <message>
        <source>No door selected</source>
        <translation>Nie wybrano drzwi</translation>
    </message>
    <message>
        <source>No door is selected</source>
        <translation>Żadne drzwi nie są wybrane</translation>
    </message>
    <message>
        <source>Selected door is a tripod</source>
        <translation>Wybrane drzwi to kołowrót</translation>
    </message>
    <message>
        <source>Access denied</source>
        <translation>Odmowa dostępu</translation>
    </message>
    <message>
        <source>Door belongs to a protected zone. A special permisson needed for opening remotely.</source>
        <translation>Drzwi należą do strefy chronionej. Zdalne otwarcie wymaga specjalnego uprawnienia.</translation>
    </message>
    <message>
        <source>Remote open: %1 failed.</source>
        <translation>Zdalne otwarcie: %1 nie powiodło się.</translation>
    </message>
    <message>
        <source>Remote command failed</source>
        <translation>Zdalne polecenie nie powiodło się</translation>
    </message>
    <message>
        <source>Remote open: %1</source>
        <translation>Zdalne otwarcie: %1</translation>
    </message>
    <message>
        <source>The door was opened.</source>
        <translation>Drzwi zostały otwarte.</translation>
    </message>
    <message>
        <source>The door could not be opened.</source>
        <translation>Nie udało się otworzyć drzwi.</translation>
    </message>
    <message>
        <source>Opening the door...</source>
        <translation>Otwieranie drzwi...</translation>
    </message>
    <message>
        <source>Assign door profile</source>
        <translation>Przypisz profil drzwi</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorMapObject</name>
    <message>
        <source>Delete door from map</source>
        <translation>Usuń drzwi z mapy</translation>
    </message>
    <message>
        <source>Door color</source>
        <translation>Kolor drzwi</translation>
    </message>
    <message>
        <source>Dismiss alerts</source>
        <translation>Odrzuć alarmy</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Remote command failed</source>
        <translation>Zdalne polecenie nie powiodło się</translation>
    </message>
    <message>
        <source>%1 failed.</source>
        <translation>%1 nie powiodło się.</translation>
    </message>
    <message>
        <source>%1 done.</source>
        <translation>%1 wykonano.</translation>
    </message>
    <message>
        <source>Sending to the controller...</source>
        <translation>Wysyłanie do kontrolera...</translation>
    </message>
    <message>
        <source>%1 - Cameras</source>
        <translation>%1 - Kamery</translation>
    </message>
    <message>
        <source>Door datasheet</source>
        <translation>Arkusz danych drzwi</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorProfileDialog</name>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Timelines:</source>
        <translation>Osie czasu:</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Kolor</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>Reguły</translation>
    </message>
    <message>
        <source>Door timelines (max N) - default operation is X</source>
        <translation>Osie czasu drzwi (maks. N) - domyślny tryb działania to X</translation>
    </message>
    <message>
        <source>font-size: 11px; font-family: &quot;Open Sans&quot;;</source>
        <translation>font-size: 11px; font-family: &quot;Open Sans&quot;;</translation>
    </message>
    <message>
        <source>No range.</source>
        <translation>Brak przedziału.</translation>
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
        <translation>Podgląd</translation>
    </message>
    <message>
        <source>Door timelines (max %1) - default operation is controlled</source>
        <translation>Osie czasu drzwi (maks. %1) - domyślny tryb działania to sterowany</translation>
    </message>
    <message>
        <source>No custom ranges defined yet, door is controlled daylong.</source>
        <translation>Nie zdefiniowano jeszcze własnych przedziałów, drzwi są sterowane przez cały dzień.</translation>
    </message>
    <message>
        <source>There are timelines with no custom ranges defined. They will be controlled daylong by default. Continue?</source>
        <translation>Istnieją osie czasu bez zdefiniowanych własnych przedziałów. Domyślnie drzwi będą w nich sterowane przez cały dzień. Kontynuować?</translation>
    </message>
    <message>
        <source>Door profiles must have at least one timeline.</source>
        <translation>Profil drzwi musi mieć co najmniej jedną oś czasu.</translation>
    </message>
    <message>
        <source>%1 Clone</source>
        <translation>%1 - klon</translation>
    </message>
    <message>
        <source>Door profiles must have a name between 3 and 50 characters.</source>
        <translation>Nazwa profilu drzwi musi mieć od 3 do 50 znaków.</translation>
    </message>
    <message>
        <source>Interlock problem</source>
        <translation>Problem ze śluzą</translation>
    </message>
    <message>
        <source>These doors:</source>
        <translation>Te drzwi:</translation>
    </message>
    <message>
        <source>are part of an interlock, thus these doors cannot be used with a profile, which would keep them open.</source>
        <translation>są częścią śluzy, dlatego nie można ich używać z profilem, który utrzymywałby je otwarte.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorProfileHistoryDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Doors</source>
        <translation>Drzwi</translation>
    </message>
    <message>
        <source>Door profile history</source>
        <translation>Historia profili drzwi</translation>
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
        <translation>Od</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>(Unlimited)</source>
        <translation>(Bez limitu)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorProfilePage</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Assign Profile</source>
        <translation>Przypisz profil</translation>
    </message>
    <message>
        <source>Show history</source>
        <translation>Pokaż historię</translation>
    </message>
    <message>
        <source>Assign door profile</source>
        <translation>Przypisz profil drzwi</translation>
    </message>
    <message>
        <source>Door profile history</source>
        <translation>Historia profili drzwi</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorProfileRulesOverview</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Rules overview</source>
        <translation>Przegląd reguł</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorProfilesTab</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Door profiles</source>
        <translation>Profile drzwi</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Szczegóły</translation>
    </message>
    <message>
        <source>Select a single door profile to view the details</source>
        <translation>Wybierz jeden profil drzwi, aby wyświetlić szczegóły</translation>
    </message>
    <message>
        <source>Not exactly one door profile selected</source>
        <translation>Nie wybrano dokładnie jednego profilu drzwi</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nowy</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>No door profile selected</source>
        <translation>Nie wybrano profilu drzwi</translation>
    </message>
    <message>
        <source>All selected door profile are built in</source>
        <translation>Wszystkie wybrane profile drzwi są wbudowane</translation>
    </message>
    <message>
        <source>Clone</source>
        <translation>Klonuj</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Wyświetl</translation>
    </message>
    <message>
        <source>The selected door profile is built in</source>
        <translation>Wybrany profil drzwi jest wbudowany</translation>
    </message>
    <message>
        <source>Add new door profile</source>
        <translation>Dodaj nowy profil drzwi</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>Built-in profiles cannot be edited. Please refer to their preview for details.</source>
        <translation>Profili wbudowanych nie można edytować. Szczegóły można sprawdzić w ich podglądzie.</translation>
    </message>
    <message>
        <source>Built-in profiles cannot be inspected. Please refer to their preview for details.</source>
        <translation>Profili wbudowanych nie można przeglądać. Szczegóły można sprawdzić w ich podglądzie.</translation>
    </message>
    <message>
        <source>Edit door profile</source>
        <translation>Edytuj profil drzwi</translation>
    </message>
    <message>
        <source>These changes invalidates some next profile connections. Those will be set to (Controlled). Are you sure?</source>
        <translation>Te zmiany unieważniają niektóre powiązania z następnymi profilami. Zostaną one ustawione na (Sterowany). Czy na pewno?</translation>
    </message>
    <message>
        <source>The selected door profiles will be deleted. Continue?
(%1)</source>
        <translation>Wybrane profile drzwi zostaną usunięte. Kontynuować?
(%1)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorSettingsStage</name>
    <message>
        <source>Door settings</source>
        <translation>Ustawienia drzwi</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Opening sensor</source>
        <translation>Czujnik otwarcia</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Rodzaj</translation>
    </message>
    <message>
        <source>Relays</source>
        <translation>Przekaźniki</translation>
    </message>
    <message>
        <source>Opening time</source>
        <translation>Czas otwarcia</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Domyślne</translation>
    </message>
    <message>
        <source>Opening time for disabled</source>
        <translation>Czas otwarcia dla niepełnosprawnych</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Alarmy</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>Invalid card</source>
        <translation>Nieważna karta</translation>
    </message>
    <message>
        <source>Unknown card</source>
        <translation>Nieznana karta</translation>
    </message>
    <message>
        <source>Threatcode</source>
        <translation>Kod zagrożenia</translation>
    </message>
    <message>
        <source>Forced open</source>
        <translation>Wyważenie</translation>
    </message>
    <message>
        <source>Lost card</source>
        <translation>Zgubiona karta</translation>
    </message>
    <message>
        <source>Bruteforce protection</source>
        <translation>Ochrona przed łamaniem kodu</translation>
    </message>
    <message>
        <source>Open too long</source>
        <translation>Zbyt długo otwarte</translation>
    </message>
    <message>
        <source> sec</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Pass-through detection</source>
        <translation>Wykrywanie przejścia</translation>
    </message>
    <message>
        <source>Pass-through timeframe</source>
        <translation>Czas na przejście</translation>
    </message>
    <message>
        <source>Reader %1</source>
        <translation>Czytnik %1</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Kierunek</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Wejście</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Wyjście</translation>
    </message>
    <message>
        <source>Default kind and mode</source>
        <translation>Domyślny rodzaj i tryb</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Tryb</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Rola</translation>
    </message>
    <message>
        <source>Do not disturb</source>
        <translation>Nie przeszkadzać</translation>
    </message>
    <message>
        <source>Supercode</source>
        <translation>Superkod</translation>
    </message>
    <message>
        <source>Mandatory activity code entering</source>
        <translation>Obowiązkowe wprowadzanie kodu czynności</translation>
    </message>
    <message>
        <source>Beep settings</source>
        <translation>Ustawienia sygnału dźwiękowego</translation>
    </message>
    <message>
        <source>Beep if forced open</source>
        <translation>Sygnał dźwiękowy przy wyważeniu</translation>
    </message>
    <message>
        <source>Beep if long open</source>
        <translation>Sygnał dźwiękowy przy zbyt długim otwarciu</translation>
    </message>
    <message>
        <source>Ignore events</source>
        <translation>Ignorowane zdarzenia</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Włączone</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Wyłączone</translation>
    </message>
    <message>
        <source>Default settings (%1)</source>
        <translation>Ustawienia domyślne (%1)</translation>
    </message>
    <message>
        <source>%1 is not allowed to be a vehicle entry point.</source>
        <translation>%1 nie może być punktem wjazdu pojazdów.</translation>
    </message>
    <message>
        <source>There is no secondary reader</source>
        <translation>Brak drugiego czytnika</translation>
    </message>
    <message>
        <source>No opening sensor</source>
        <translation>Brak czujnika otwarcia</translation>
    </message>
    <message>
        <source>Built-in opening sensor</source>
        <translation>Wbudowany czujnik otwarcia</translation>
    </message>
    <message>
        <source>AUX input mode (NO/NC) mismatch.</source>
        <translation>Niezgodny tryb wejścia AUX (NO/NC).</translation>
    </message>
    <message>
        <source>Door name must be between 1 and 100 characters.</source>
        <translation>Nazwa drzwi musi mieć od 1 do 100 znaków.</translation>
    </message>
    <message>
        <source>Use default settings. If enabled you cant change the related parameters.</source>
        <translation>Użyj ustawień domyślnych. Po włączeniu nie można zmienić powiązanych parametrów.</translation>
    </message>
    <message>
        <source>Way of passing in each mode:&lt;ul&gt;&lt;li&gt;Card: only read card by reader&lt;/li&gt;&lt;li&gt;Card + PIN: after the card read by the reader enter the PIN (recommended to enter # character after entering the PIN)&lt;/li&gt;&lt;li&gt;(User ID + PIN) or card: read card by reader OR enter user ID -&gt; # -&gt; PIN&lt;/li&gt;&lt;li&gt;(Card or user ID) + PIN: (read card by reader -&amp;gt; PIN) OR (user ID -&gt; # -&gt; PIN)&lt;/li&gt;</source>
        <translation>Sposób przejścia w poszczególnych trybach:&lt;ul&gt;&lt;li&gt;Karta: tylko odczyt karty przez czytnik&lt;/li&gt;&lt;li&gt;Karta + PIN: po odczycie karty wprowadź PIN (zalecane wprowadzenie znaku # po PIN-ie)&lt;/li&gt;&lt;li&gt;(ID użytkownika + PIN) lub karta: odczyt karty LUB ID użytkownika -&gt; # -&gt; PIN&lt;/li&gt;&lt;li&gt;(Karta lub ID użytkownika) + PIN: (odczyt karty -&amp;gt; PIN) LUB (ID użytkownika -&gt; # -&gt; PIN)&lt;/li&gt;</translation>
    </message>
    <message>
        <source>Please pay special attention when connecting the reader as the port allocation differs from the usual.</source>
        <translation>Zachowaj szczególną ostrożność przy podłączaniu czytnika, ponieważ przydział portów różni się od zwykłego.</translation>
    </message>
    <message>
        <source>Opening sensor: If an opening sensor is not installed, there is no feedback about the condition of the door.
Too long open and Violent opening alarms cannot be activated.</source>
        <translation>Czujnik otwarcia: bez czujnika otwarcia nie ma informacji o stanie drzwi.
Alarmów zbyt długiego otwarcia i wyważenia nie można włączyć.</translation>
    </message>
    <message>
        <source>If the user is marked as handicapped, longer open time can be set.</source>
        <translation>Dla użytkownika oznaczonego jako niepełnosprawny można ustawić dłuższy czas otwarcia.</translation>
    </message>
    <message>
        <source>Code breaking alarm is sent by the system in case of a bruteforce attack.</source>
        <translation>W przypadku próby złamania kodu system wysyła alarm.</translation>
    </message>
    <message>
        <source>Violent door opening triggers an alarm.</source>
        <translation>Wyważenie drzwi wywołuje alarm.</translation>
    </message>
    <message>
        <source>If the door does not close on time it will generate an alarm.</source>
        <translation>Jeśli drzwi nie zamkną się na czas, zostanie wygenerowany alarm.</translation>
    </message>
    <message>
        <source>If enabled on a reader and someone enters this code on it, the door will open and generate an alarm.</source>
        <translation>Jeśli kod jest włączony na czytniku i ktoś go na nim wprowadzi, drzwi otworzą się i zostanie wygenerowany alarm.</translation>
    </message>
    <message>
        <source>Reading of unknown cards will generate an alarm in the software.</source>
        <translation>Odczyt nieznanej karty wygeneruje alarm w programie.</translation>
    </message>
    <message>
        <source>Every refused entry will generate an alarm in the software.</source>
        <translation>Każde odmówione wejście wygeneruje alarm w programie.</translation>
    </message>
    <message>
        <source>Reading a card marked as lost will generate an alarm in the software.</source>
        <translation>Odczyt karty oznaczonej jako zgubiona wygeneruje alarm w programie.</translation>
    </message>
    <message>
        <source>%1 (needs 2 readers)</source>
        <translation>%1 (wymaga 2 czytników)</translation>
    </message>
    <message>
        <source>R%1 (inwards) R%2 (outwards)</source>
        <translation>R%1 (do wewnątrz) R%2 (na zewnątrz)</translation>
    </message>
    <message>
        <source>R%1 (primary)</source>
        <translation>R%1 (główny)</translation>
    </message>
    <message>
        <source>R%1 (primary) R%2 (mirror)</source>
        <translation>R%1 (główny) R%2 (lustrzany)</translation>
    </message>
    <message>
        <source>Door settings has been changed</source>
        <translation>Ustawienia drzwi zostały zmienione</translation>
    </message>
    <message>
        <source>Unmark as vehicle entry point?</source>
        <translation>Usunąć oznaczenie punktu wjazdu pojazdów?</translation>
    </message>
    <message>
        <source>An LPR is assigned to one of the door&apos;s readers. Do you really want to change this door&apos;s kind? The door will no longer be a vehicle entry point.</source>
        <translation>Do jednego z czytników drzwi przypisano czytnik tablic rejestracyjnych (LPR). Czy na pewno zmienić rodzaj tych drzwi? Drzwi przestaną być punktem wjazdu pojazdów.</translation>
    </message>
    <message>
        <source>%1 - used</source>
        <translation>%1 - w użyciu</translation>
    </message>
    <message>
        <source>%1 - disabled</source>
        <translation>%1 - wyłączone</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorsAndMapsPage</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Configure map</source>
        <translation>Konfiguruj mapę</translation>
    </message>
    <message>
        <source>New map</source>
        <translation>Nowa mapa</translation>
    </message>
    <message>
        <source>Current tab is under editing.</source>
        <translation>Bieżąca karta jest edytowana.</translation>
    </message>
    <message>
        <source>Delete map</source>
        <translation>Usuń mapę</translation>
    </message>
    <message>
        <source>No map to configure.</source>
        <translation>Brak mapy do konfiguracji.</translation>
    </message>
    <message>
        <source>No map to delete.</source>
        <translation>Brak mapy do usunięcia.</translation>
    </message>
    <message>
        <source>Delete map?</source>
        <translation>Usunąć mapę?</translation>
    </message>
    <message>
        <source>Do you really want to delete the map %1?</source>
        <translation>Czy na pewno chcesz usunąć mapę %1?</translation>
    </message>
    <message>
        <source>The map could not be deleted.</source>
        <translation>Nie udało się usunąć mapy.</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Proszę czekać...</translation>
    </message>
</context>
<context>
    <name>sarvik::client::DoorsTab</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Doors</source>
        <translation>Drzwi</translation>
    </message>
    <message>
        <source>Hide overview</source>
        <translation>Ukryj przegląd</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>Drzwi</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>(Controlled)</source>
        <translation>(Sterowany)</translation>
    </message>
    <message>
        <source>Valid to</source>
        <translation>Ważny do</translation>
    </message>
    <message>
        <source>(unlimited)</source>
        <translation>(bez ograniczeń)</translation>
    </message>
    <message>
        <source>Show overview</source>
        <translation>Pokaż przegląd</translation>
    </message>
    <message>
        <source>Managers</source>
        <translation>Zarządcy</translation>
    </message>
    <message>
        <source>Door datasheet</source>
        <translation>Arkusz danych drzwi</translation>
    </message>
    <message>
        <source>Not exactly one row selected</source>
        <translation>Nie zaznaczono dokładnie jednego wiersza</translation>
    </message>
    <message>
        <source>Select managers</source>
        <translation>Wybierz zarządców</translation>
    </message>
</context>
<context>
    <name>sarvik::client::EditFirstcardUsersDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Select managers:</source>
        <translation>Wybierz zarządców:</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Użytkownicy</translation>
    </message>
    <message>
        <source>Unknown door</source>
        <translation>Nieznane drzwi</translation>
    </message>
    <message>
        <source>The door is no longer available.</source>
        <translation>Drzwi nie są już dostępne.</translation>
    </message>
    <message>
        <source>Managers</source>
        <translation>Zarządcy</translation>
    </message>
    <message>
        <source>Missing managers</source>
        <translation>Brak zarządców</translation>
    </message>
    <message>
        <source>Adding a managed profile requires at least one manager on each door.</source>
        <translation>Dodanie profilu zarządzanego wymaga co najmniej jednego zarządcy na każdych drzwiach.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::EditOperatorDialog</name>
    <message>
        <source>Full name</source>
        <translation>Imię i nazwisko</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupa</translation>
    </message>
    <message>
        <source>Username (for login)</source>
        <translation>Nazwa użytkownika (do logowania)</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Numer telefonu</translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation>Potwierdź hasło</translation>
    </message>
    <message>
        <source>LDAP identifier</source>
        <translation>Identyfikator LDAP</translation>
    </message>
    <message>
        <source>Change password</source>
        <translation>Zmień hasło</translation>
    </message>
    <message>
        <source>External ID</source>
        <translation>Identyfikator zewnętrzny</translation>
    </message>
    <message>
        <source>Must change password</source>
        <translation>Musi zmienić hasło</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Username must be between 3 and 20 characters long and can only contain alphanumeric characters of the english alphabet and can not start with a number.</source>
        <translation>Nazwa użytkownika musi mieć od 3 do 20 znaków, może zawierać tylko litery alfabetu angielskiego i cyfry i nie może zaczynać się od cyfry.</translation>
    </message>
    <message>
        <source>Phone number must be in format &apos;+00 00 000 0000&apos; (separator could be space, - or /).</source>
        <translation>Numer telefonu musi mieć format &apos;+00 00 000 0000&apos; (separatorem może być spacja, - lub /).</translation>
    </message>
    <message>
        <source>E-mail address must be in the format &apos;name@example.com&apos;.</source>
        <translation>Adres e-mail musi mieć format &apos;nazwa@przyklad.com&apos;.</translation>
    </message>
    <message>
        <source>Full name must be a name between 2 and 50 characters.</source>
        <translation>Imię i nazwisko musi mieć od 2 do 50 znaków.</translation>
    </message>
    <message>
        <source>Username already exists.</source>
        <translation>Nazwa użytkownika już istnieje.</translation>
    </message>
    <message>
        <source>Password must be 5-50 characters long.</source>
        <translation>Hasło musi mieć od 5 do 50 znaków.</translation>
    </message>
    <message>
        <source>The password and its confirmation must be the same.</source>
        <translation>Hasło i jego potwierdzenie muszą być takie same.</translation>
    </message>
    <message>
        <source>Duplicated e-mail address</source>
        <translation>Powtórzony adres e-mail</translation>
    </message>
    <message>
        <source>Duplicated external ID</source>
        <translation>Zduplikowany identyfikator zewnętrzny</translation>
    </message>
    <message>
        <source>The operator no longer exists.</source>
        <translation>Operator już nie istnieje.</translation>
    </message>
    <message>
        <source>The operator belongs to no operator group.</source>
        <translation>Operator nie należy do żadnej grupy operatorów.</translation>
    </message>
    <message>
        <source>Duplicated external id</source>
        <translation>Powtórzony identyfikator zewnętrzny</translation>
    </message>
    <message>
        <source>The given external id is already used for another operator.</source>
        <translation>Podany identyfikator zewnętrzny jest już używany przez innego operatora.</translation>
    </message>
    <message>
        <source>The given e-mail address is already used for another operator.</source>
        <translation>Podany adres e-mail jest już używany przez innego operatora.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::EditorComponent</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>edytuj</translation>
    </message>
    <message>
        <source>refresh</source>
        <translation>odśwież</translation>
    </message>
    <message>
        <source>save</source>
        <translation>zapisz</translation>
    </message>
    <message>
        <source>revert</source>
        <translation>cofnij</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>oczekiwanie</translation>
    </message>
    <message>
        <source>Waiting for server...</source>
        <translation>Oczekiwanie na serwer...</translation>
    </message>
    <message>
        <source>Can&apos;t edit</source>
        <translation>Nie można edytować</translation>
    </message>
    <message>
        <source>Editing operator(s): %1</source>
        <translation>Edytujący operator(zy): %1</translation>
    </message>
    <message>
        <source>Lock lost</source>
        <translation>Utracono blokadę</translation>
    </message>
    <message>
        <source>Critical error: the lock lost, data might be changed on the server. All changes going to be reverted!</source>
        <translation>Błąd krytyczny: utracono blokadę, dane na serwerze mogły zostać zmienione. Wszystkie zmiany zostaną cofnięte!</translation>
    </message>
    <message>
        <source>Your locks expired while you were offline. You must revert.</source>
        <translation>Twoje blokady wygasły podczas braku połączenia. Musisz cofnąć zmiany.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::EventCellDisplay</name>
    <message>
        <source>%1 (recognized)</source>
        <translation>%1 (rozpoznano)</translation>
    </message>
    <message>
        <source>Failed to capture location data</source>
        <translation>Nie udało się zarejestrować danych lokalizacji</translation>
    </message>
    <message>
        <source>Location: %1</source>
        <translation>Lokalizacja: %1</translation>
    </message>
    <message>
        <source>(Operator)</source>
        <translation>(Operator)</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Użytkownik:</translation>
    </message>
    <message>
        <source>User: %1</source>
        <translation>Użytkownik: %1</translation>
    </message>
    <message>
        <source>Access group: %1</source>
        <translation>Grupa dostępu: %1</translation>
    </message>
    <message>
        <source>Vehicle: %1</source>
        <translation>Pojazd: %1</translation>
    </message>
    <message>
        <source>Vehicle group: %1</source>
        <translation>Grupa pojazdów: %1</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Type: %1</source>
        <translation>Typ: %1</translation>
    </message>
    <message>
        <source>Controller:</source>
        <translation>Kontroler:</translation>
    </message>
    <message>
        <source>Controller: %1</source>
        <translation>Kontroler: %1</translation>
    </message>
    <message>
        <source>Plan:</source>
        <translation>Plan:</translation>
    </message>
    <message>
        <source>Old version:</source>
        <translation>Stara wersja:</translation>
    </message>
    <message>
        <source>Area:</source>
        <translation>Obszar:</translation>
    </message>
    <message>
        <source>New version:</source>
        <translation>Nowa wersja:</translation>
    </message>
    <message>
        <source>Rule:</source>
        <translation>Reguła:</translation>
    </message>
</context>
<context>
    <name>sarvik::client::EventHelper</name>
    <message>
        <source>Unknown error</source>
        <translation>Nieznany błąd</translation>
    </message>
    <message>
        <source>Remote command failed</source>
        <translation>Polecenie zdalne nie powiodło się</translation>
    </message>
    <message>
        <source>%1 failed: %2</source>
        <translation>%1 – błąd: %2</translation>
    </message>
    <message>
        <source>The command has been carried out.</source>
        <translation>Polecenie zostało wykonane.</translation>
    </message>
    <message>
        <source>The command has failed.</source>
        <translation>Polecenie nie powiodło się.</translation>
    </message>
    <message>
        <source>Sending the command...</source>
        <translation>Wysyłanie polecenia...</translation>
    </message>
    <message>
        <source>Remote turn inwards</source>
        <translation>Zdalny obrót do wewnątrz</translation>
    </message>
    <message>
        <source>Remote turn outwards</source>
        <translation>Zdalny obrót na zewnątrz</translation>
    </message>
    <message>
        <source>Remote open</source>
        <translation>Zdalne otwarcie</translation>
    </message>
    <message>
        <source>Remote close</source>
        <translation>Zdalne zamknięcie</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Reset location</source>
        <translation>Resetuj lokalizację</translation>
    </message>
    <message>
        <source>User datasheet</source>
        <translation>Arkusz danych użytkownika</translation>
    </message>
    <message>
        <source>Door datasheet</source>
        <translation>Arkusz danych drzwi</translation>
    </message>
    <message>
        <source>Controller datasheet</source>
        <translation>Arkusz danych kontrolera</translation>
    </message>
    <message>
        <source>View cameras</source>
        <translation>Pokaż kamery</translation>
    </message>
    <message>
        <source>Show on map</source>
        <translation>Pokaż na mapie</translation>
    </message>
    <message>
        <source>Activate masterlock</source>
        <translation>Aktywuj masterlock</translation>
    </message>
    <message>
        <source>Deactivate masterlock</source>
        <translation>Dezaktywuj masterlock</translation>
    </message>
    <message>
        <source>Activate masterlock inwards</source>
        <translation>Aktywuj masterlock na wejściu</translation>
    </message>
    <message>
        <source>Deactivate masterlock inwards</source>
        <translation>Dezaktywuj masterlock na wejściu</translation>
    </message>
    <message>
        <source>Activate masterlock outwards</source>
        <translation>Aktywuj masterlock na wyjściu</translation>
    </message>
    <message>
        <source>Deactivate masterlock outwards</source>
        <translation>Dezaktywuj masterlock na wyjściu</translation>
    </message>
    <message>
        <source>Copy card number to clipboard</source>
        <translation>Kopiuj numer karty do schowka</translation>
    </message>
    <message>
        <source>Copy location to clipboard</source>
        <translation>Kopiuj lokalizację do schowka</translation>
    </message>
    <message>
        <source>Reset user&apos;s location?</source>
        <translation>Zresetować lokalizację użytkownika?</translation>
    </message>
    <message>
        <source>Reset users&apos; location?</source>
        <translation>Zresetować lokalizację użytkowników?</translation>
    </message>
    <message>
        <source>You have selected 1 user. Are you sure you want to reset the last known location of this user?</source>
        <translation>Wybrano 1 użytkownika. Czy na pewno chcesz zresetować ostatnią znaną lokalizację tego użytkownika?</translation>
    </message>
    <message>
        <source>You have selected %1 users. Are you sure you want to reset the last known location of these users?</source>
        <translation>Wybrano %1 użytkowników. Czy na pewno chcesz zresetować ostatnią znaną lokalizację tych użytkowników?</translation>
    </message>
    <message>
        <source>Open all user datasheets?</source>
        <translation>Otworzyć arkusze danych wszystkich użytkowników?</translation>
    </message>
    <message>
        <source>You have selected %1 users. Would you like to open the datasheet of all users?</source>
        <translation>Wybrano %1 użytkowników. Czy otworzyć arkusze danych wszystkich użytkowników?</translation>
    </message>
    <message>
        <source>Open all door datasheets?</source>
        <translation>Otworzyć arkusze danych wszystkich drzwi?</translation>
    </message>
    <message>
        <source>You have selected %1 doors. Would you like to open the datasheet of all doors?</source>
        <translation>Wybrano %1 drzwi. Czy otworzyć arkusze danych wszystkich drzwi?</translation>
    </message>
    <message>
        <source>Open all controller datasheets?</source>
        <translation>Otworzyć arkusze danych wszystkich kontrolerów?</translation>
    </message>
    <message>
        <source>You have selected %1 controllers. Would you like to open the datasheet of all controllers?</source>
        <translation>Wybrane kontrolery: %1. Czy otworzyć arkusze danych wszystkich kontrolerów?</translation>
    </message>
    <message>
        <source>Open all camera viewers?</source>
        <translation>Otworzyć podgląd wszystkich kamer?</translation>
    </message>
    <message>
        <source>You have selected %1 locations. Would you like to open the camera viewers of all locations?</source>
        <translation>Wybrane lokalizacje: %1. Czy otworzyć podgląd kamer dla wszystkich lokalizacji?</translation>
    </message>
    <message>
        <source>%1 - Camera</source>
        <translation>%1 - Kamera</translation>
    </message>
    <message>
        <source>%1 - Cameras</source>
        <translation>%1 - Kamery</translation>
    </message>
</context>
<context>
    <name>sarvik::client::EventListPageVexa</name>
    <message>
        <source>Description</source>
        <translation>Opis</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Data i godzina</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>Card number</source>
        <translation>Numer karty</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Lokalizacja</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ExportFormatSelectorDialog</name>
    <message>
        <source>Message</source>
        <translation>Komunikat</translation>
    </message>
    <message>
        <source>Name format</source>
        <translation>Format nazwiska</translation>
    </message>
    <message>
        <source>Date format</source>
        <translation>Format daty</translation>
    </message>
    <message>
        <source>Card number format</source>
        <translation>Format numeru karty</translation>
    </message>
    <message>
        <source>Decimal point</source>
        <translation>Separator dziesiętny</translation>
    </message>
    <message>
        <source>Separator in fields</source>
        <translation>Separator w polach</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Język</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>(Detect language)</source>
        <translation>(Wykryj język)</translation>
    </message>
    <message>
        <source>(Current language)</source>
        <translation>(Bieżący język)</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Angielski</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Węgierski</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polski</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ExportFormatsPlaceholderProvider</name>
    <message>
        <source>No settings available for the report type</source>
        <translation>Brak ustawień dla tego typu raportu</translation>
    </message>
</context>
<context>
    <name>sarvik::client::FolderSettingsTab</name>
    <message>
        <source>Folder settings</source>
        <translation>Ustawienia folderów</translation>
    </message>
    <message>
        <source>Upload folder</source>
        <translation>Folder przesyłania</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otwórz</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Przeglądaj</translation>
    </message>
    <message>
        <source>Logs folder</source>
        <translation>Folder dzienników</translation>
    </message>
    <message>
        <source>Select upload directory</source>
        <translation>Wybierz folder przesyłania</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Otwórz folder</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder.</source>
        <translation>„%1” nie jest folderem.</translation>
    </message>
    <message>
        <source>Usable</source>
        <translation>Użyteczny</translation>
    </message>
    <message>
        <source>Changed, not saved</source>
        <translation>Zmieniono, nie zapisano</translation>
    </message>
    <message>
        <source>Not usable</source>
        <translation>Nieużyteczny</translation>
    </message>
    <message>
        <source>Automated report folder</source>
        <translation>Folder raportów automatycznych</translation>
    </message>
    <message>
        <source>Select automated report directory</source>
        <translation>Wybierz folder raportów automatycznych</translation>
    </message>
</context>
<context>
    <name>sarvik::client::GSTVideoPlayerWidget</name>
    <message>
        <source>%1
No live video</source>
        <translation>%1
Brak obrazu na żywo</translation>
    </message>
</context>
<context>
    <name>sarvik::client::GetCustomTimeDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Komunikat</translation>
    </message>
    <message>
        <source>Custom time</source>
        <translation>Własny czas</translation>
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
        <translation>Domyślne ustawienia kontrolera</translation>
    </message>
    <message>
        <source>Threatcode</source>
        <translation>Kod zagrożenia</translation>
    </message>
    <message>
        <source>Threatcode enabled</source>
        <translation>Kod zagrożenia włączony</translation>
    </message>
    <message>
        <source>Supercode</source>
        <translation>Superkod</translation>
    </message>
    <message>
        <source>Supercode enabled</source>
        <translation>Superkod włączony</translation>
    </message>
    <message>
        <source>Relay delay</source>
        <translation>Opóźnienie przekaźnika</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>Handicap relay delay</source>
        <translation>Opóźnienie przekaźnika dla niepełnosprawnych</translation>
    </message>
    <message>
        <source>Alert defaults</source>
        <translation>Domyślne alarmy</translation>
    </message>
    <message>
        <source>Invalid card</source>
        <translation>Nieważna karta</translation>
    </message>
    <message>
        <source>Unknown card</source>
        <translation>Nieznana karta</translation>
    </message>
    <message>
        <source>Lost card</source>
        <translation>Zgubiona karta</translation>
    </message>
    <message>
        <source>Forced open</source>
        <translation>Wyważenie</translation>
    </message>
    <message>
        <source>Bruteforce protection</source>
        <translation>Ochrona przed atakiem siłowym</translation>
    </message>
    <message>
        <source>Open too long</source>
        <translation>Zbyt długo otwarte</translation>
    </message>
    <message>
        <source>Open too long duration</source>
        <translation>Czas zbyt długiego otwarcia</translation>
    </message>
    <message>
        <source> sec</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Reader defaults</source>
        <translation>Domyślne ustawienia czytnika</translation>
    </message>
    <message>
        <source>Pass-through detection</source>
        <translation>Wykrywanie przejścia</translation>
    </message>
    <message>
        <source>Default reader kind</source>
        <translation>Domyślny rodzaj czytnika</translation>
    </message>
    <message>
        <source>Default reader mode</source>
        <translation>Domyślny tryb czytnika</translation>
    </message>
    <message>
        <source>Bruteforce protection enabled</source>
        <translation>Ochrona przed łamaniem kodu włączona</translation>
    </message>
    <message>
        <source>Time window</source>
        <translation>Okno czasowe</translation>
    </message>
    <message>
        <source>Attempts</source>
        <translation>Próby</translation>
    </message>
    <message>
        <source>Blocked time</source>
        <translation>Czas blokady</translation>
    </message>
    <message>
        <source>Invalid PIN</source>
        <translation>Nieprawidłowy PIN</translation>
    </message>
    <message>
        <source>Color scheme</source>
        <translation>Schemat kolorów</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Zastosuj</translation>
    </message>
    <message>
        <source>Controller settings</source>
        <translation>Ustawienia kontrolera</translation>
    </message>
    <message>
        <source>Threatcode must be 6-8 digits long.</source>
        <translation>Kod zagrożenia musi mieć 6-8 cyfr.</translation>
    </message>
    <message>
        <source>Supercode must be 6-8 digits long.</source>
        <translation>Superkod musi mieć 6-8 cyfr.</translation>
    </message>
    <message>
        <source>Threatcode and supercode cannot be the same.</source>
        <translation>Kod zagrożenia i superkod nie mogą być takie same.</translation>
    </message>
    <message>
        <source>The color scheme must be pairs of a color name and a color (#rgb, #rrggbb or #aarrggbb) joined by a colon and separated by semicolons, such as &quot;page_bg:#dbd6dd;chrome_text:#ffffff&quot;.</source>
        <translation>Schemat kolorów to pary nazwy koloru i koloru (#rgb, #rrggbb lub #aarrggbb) połączone dwukropkiem i rozdzielone średnikami, np. &quot;page_bg:#dbd6dd;chrome_text:#ffffff&quot;.</translation>
    </message>
    <message>
        <source>In case of emergency locked doors can be opened with entering this code. It can be disabled on each door in controller settings. Attention! It also overrules interlock rules!</source>
        <translation>W sytuacji awaryjnej zamknięte drzwi można otworzyć, wprowadzając ten kod. Można go wyłączyć dla każdych drzwi w ustawieniach kontrolera. Uwaga! Ma on też pierwszeństwo przed regułami śluzy!</translation>
    </message>
    <message>
        <source>Doors operating in normal mode can be opened with entering this code without reading a card. It does not open locked doors. It can be disabled on each door.</source>
        <translation>Drzwi działające w trybie normalnym można otworzyć tym kodem bez odczytu karty. Nie otwiera zamkniętych drzwi. Można go wyłączyć dla każdych drzwi.</translation>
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
        <translation>Program zgłasza alarmy dla wybranych typów zdarzeń. Dla „Wyważone” i „Zbyt długo otwarte” potrzebny jest czujnik otwarcia.
Nieprawidłowa karta: każde odrzucone wejście wywoła alarm w programie.
Nieznana karta: odczyt karty niezarejestrowanej w systemie wywoła alarm w programie.
Zgubiona karta: odczyt karty oznaczonej jako zgubiona wywoła alarm w programie.
Łamanie kodu: w razie ataku na kod system wysyła alarm łamania kodu.
Kod zagrożenia: jeśli jest włączony na czytniku i ktoś go na nim wprowadzi, drzwi się otworzą i zostanie wywołany alarm.
Wyważone: potrzebny jest czujnik otwarcia; alarm jest wywoływany przy wyważeniu drzwi.
Zbyt długo otwarte: jeśli drzwi nie zamkną się na czas, zostanie wywołany alarm.</translation>
    </message>
    <message>
        <source>By enabling this function the people&apos;s location are updated only when
the opening sensor signals after a successful authentication.
On doors without an opening sensor this function cannot be used
and the people&apos;s location are updated immediately.</source>
        <translation>Po włączeniu tej funkcji położenie osób jest aktualizowane dopiero wtedy,
gdy czujnik otwarcia zgłosi otwarcie po udanym uwierzytelnieniu.
Na drzwiach bez czujnika otwarcia funkcji nie można używać
i położenie osób jest aktualizowane natychmiast.</translation>
    </message>
    <message>
        <source>Way of passing in each mode:&lt;ul&gt;&lt;li&gt;Card: only read card by reader&lt;/li&gt;&lt;li&gt;Card + PIN: after the card read by the reader enter the PIN (recommended to enter # character after entering the PIN)&lt;/li&gt;&lt;li&gt;(User ID + PIN) or card: read card by reader OR enter user ID -&gt; # -&gt; PIN&lt;/li&gt;&lt;li&gt;(Card or user ID) + PIN: (read card by reader -&amp;gt; PIN) OR (user ID -&gt; # -&gt; PIN)&lt;/li&gt;</source>
        <translation>Sposób przejścia w poszczególnych trybach:&lt;ul&gt;&lt;li&gt;Karta: tylko odczyt karty przez czytnik&lt;/li&gt;&lt;li&gt;Karta + PIN: po odczycie karty wprowadź PIN (zalecane wprowadzenie znaku # po PIN-ie)&lt;/li&gt;&lt;li&gt;(ID użytkownika + PIN) lub karta: odczyt karty LUB ID użytkownika -&gt; # -&gt; PIN&lt;/li&gt;&lt;li&gt;(Karta lub ID użytkownika) + PIN: (odczyt karty -&amp;gt; PIN) LUB (ID użytkownika -&gt; # -&gt; PIN)&lt;/li&gt;</translation>
    </message>
    <message>
        <source>Activating this function on readers with keypads
prevents guessing the correct code by disabling
the reader for a set time after a pre-defined number
of unsuccessful attempts in a time window.</source>
        <translation>Włączenie tej funkcji na czytnikach z klawiaturą
zapobiega odgadnięciu kodu, blokując czytnik
na ustalony czas po określonej liczbie
nieudanych prób w oknie czasowym.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::HideEmptyRowsProvider</name>
    <message>
        <source>Hide empty rows</source>
        <translation>Ukryj puste wiersze</translation>
    </message>
</context>
<context>
    <name>sarvik::client::HistoryNavigationWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Back to</source>
        <translation>Wróć do</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Wstecz</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Dalej</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ImportFlow</name>
    <message>
        <source>Open Excel Document</source>
        <translation>Otwórz dokument Excel</translation>
    </message>
    <message>
        <source>Import error</source>
        <translation>Błąd importu</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Proszę czekać...</translation>
    </message>
    <message>
        <source>Import: %1</source>
        <translation>Import: %1</translation>
    </message>
    <message>
        <source>Error occurred during importing.</source>
        <translation>Podczas importu wystąpił błąd.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::IncludeSummaryProvider</name>
    <message>
        <source>Include summary</source>
        <translation>Dołącz podsumowanie</translation>
    </message>
</context>
<context>
    <name>sarvik::client::InfoBar</name>
    <message>
        <source>In this page there is an overview of the latest events.</source>
        <translation>Na tej stronie znajduje się przegląd najnowszych zdarzeń.</translation>
    </message>
    <message>
        <source>This page is being refreshed automatically, thus provides a real-time view.</source>
        <translation>Ta strona odświeża się automatycznie, dzięki czemu pokazuje stan w czasie rzeczywistym.</translation>
    </message>
    <message>
        <source>Here you can set up controller-level settings.</source>
        <translation>Tutaj możesz skonfigurować ustawienia na poziomie kontrolera.</translation>
    </message>
    <message>
        <source>Areas are defined using the readers of the same controller.</source>
        <translation>Obszary definiuje się za pomocą czytników tego samego kontrolera.</translation>
    </message>
    <message>
        <source>Here you can set up global settings.</source>
        <translation>Tutaj możesz skonfigurować ustawienia globalne.</translation>
    </message>
    <message>
        <source>To use global settings, the affected readers must not belong to any controller-level areas of any functions.</source>
        <translation>Aby korzystać z ustawień globalnych, dane czytniki nie mogą należeć do żadnego obszaru na poziomie kontrolera w żadnej funkcji.</translation>
    </message>
    <message>
        <source>Areas are defined using the access zones.</source>
        <translation>Obszary definiuje się za pomocą stref dostępu.</translation>
    </message>
    <message>
        <source>Welcome! Messages appearing here will help you with getting started.</source>
        <translation>Witaj! Wyświetlane tutaj komunikaty pomogą Ci rozpocząć pracę.</translation>
    </message>
    <message>
        <source>Dashboard provides an overview about the system&apos;s status.</source>
        <translation>Pulpit zapewnia przegląd stanu systemu.</translation>
    </message>
    <message>
        <source>You can customize your dashboard using the button above.</source>
        <translation>Możesz dostosować pulpit za pomocą przycisku powyżej.</translation>
    </message>
    <message>
        <source>You can create several profiles to display filtered events.</source>
        <translation>Możesz utworzyć kilka profili do wyświetlania przefiltrowanych zdarzeń.</translation>
    </message>
    <message>
        <source>Here you can see every door of the system with its current state.</source>
        <translation>Tutaj widać wszystkie drzwi systemu wraz z ich bieżącym stanem.</translation>
    </message>
    <message>
        <source>Select a door to control it remotely or to see its details.</source>
        <translation>Wybierz drzwi, aby sterować nimi zdalnie lub zobaczyć ich szczegóły.</translation>
    </message>
    <message>
        <source>Place doors, controllers and cameras on your floor maps.</source>
        <translation>Rozmieść drzwi, kontrolery i kamery na planach pięter.</translation>
    </message>
    <message>
        <source>Double-click a door on the map to control it.</source>
        <translation>Kliknij dwukrotnie drzwi na mapie, aby nimi sterować.</translation>
    </message>
    <message>
        <source>Here you can search all events stored in the database.</source>
        <translation>Tutaj możesz przeszukiwać wszystkie zdarzenia zapisane w bazie danych.</translation>
    </message>
    <message>
        <source>Use the filters to narrow down the list.</source>
        <translation>Użyj filtrów, aby zawęzić listę.</translation>
    </message>
    <message>
        <source>You can save your filters and load them later.</source>
        <translation>Możesz zapisać filtry i wczytać je później.</translation>
    </message>
    <message>
        <source>The list can be exported to a spreadsheet.</source>
        <translation>Listę można wyeksportować do arkusza kalkulacyjnego.</translation>
    </message>
    <message>
        <source>This page shows where users were seen last, based on their card events.</source>
        <translation>Ta strona pokazuje, gdzie ostatnio widziano użytkowników, na podstawie zdarzeń ich kart.</translation>
    </message>
    <message>
        <source>Keep in mind that these data may be inaccurate if users don&apos;t always use their cards.</source>
        <translation>Pamiętaj, że te dane mogą być niedokładne, jeśli użytkownicy nie zawsze używają swoich kart.</translation>
    </message>
    <message>
        <source>Select a zone to see who is inside.</source>
        <translation>Wybierz strefę, aby zobaczyć, kto w niej przebywa.</translation>
    </message>
    <message>
        <source>Here you can give a temporary card to a user who forgot their own.</source>
        <translation>Tutaj możesz wydać kartę tymczasową użytkownikowi, który zapomniał własnej.</translation>
    </message>
    <message>
        <source>The replaced card of the user will be temporarily disabled.</source>
        <translation>Zastąpiona karta użytkownika zostanie tymczasowo wyłączona.</translation>
    </message>
    <message>
        <source>Take the temporary card back to enable the user&apos;s own card again.</source>
        <translation>Odbierz kartę tymczasową, aby ponownie włączyć własną kartę użytkownika.</translation>
    </message>
    <message>
        <source>Here you can give cards to visitors.</source>
        <translation>Tutaj możesz wydawać karty odwiedzającym.</translation>
    </message>
    <message>
        <source>Present the card at the desk reader to fill in its number.</source>
        <translation>Przyłóż kartę do czytnika biurkowego, aby uzupełnić jej numer.</translation>
    </message>
    <message>
        <source>Here you can publish cards to users.</source>
        <translation>Tutaj możesz wydawać karty użytkownikom.</translation>
    </message>
    <message>
        <source>Present the card at the desk reader or type its number.</source>
        <translation>Przyłóż kartę do czytnika biurkowego lub wpisz jej numer.</translation>
    </message>
    <message>
        <source>Here you can watch the cameras of the system.</source>
        <translation>Tutaj możesz oglądać obraz z kamer systemu.</translation>
    </message>
    <message>
        <source>Drag a camera onto the grid to show its picture.</source>
        <translation>Przeciągnij kamerę na siatkę, aby wyświetlić jej obraz.</translation>
    </message>
    <message>
        <source>Here you can set up the system-wide settings.</source>
        <translation>Tutaj możesz skonfigurować ustawienia całego systemu.</translation>
    </message>
    <message>
        <source>Don&apos;t forget to set the IP address pool before adding controllers to your system.</source>
        <translation>Nie zapomnij ustawić puli adresów IP przed dodaniem kontrolerów do systemu.</translation>
    </message>
    <message>
        <source>Here you can find, add and configure the controllers of your system.</source>
        <translation>Tutaj możesz wyszukiwać, dodawać i konfigurować kontrolery systemu.</translation>
    </message>
    <message>
        <source>Please set the IP address pool in the System settings menu before adding controllers to your system.</source>
        <translation>Przed dodaniem kontrolerów do systemu ustaw pulę adresów IP w menu Ustawienia systemu.</translation>
    </message>
    <message>
        <source>Here you can define disasters and what happens when they occur.</source>
        <translation>Tutaj możesz zdefiniować sytuacje awaryjne i to, co ma się dziać, gdy wystąpią.</translation>
    </message>
    <message>
        <source>During an evacuation the doors of the affected areas are opened.</source>
        <translation>Podczas ewakuacji drzwi w objętych nią obszarach są otwierane.</translation>
    </message>
    <message>
        <source>Test your disaster settings regularly.</source>
        <translation>Regularnie testuj ustawienia sytuacji awaryjnych.</translation>
    </message>
    <message>
        <source>Here you can add the cameras of your system.</source>
        <translation>Tutaj możesz dodać kamery systemu.</translation>
    </message>
    <message>
        <source>The access levels set on this tab apply to the shift schedule (user calendar), the worktime profiles, and the worktime reports.</source>
        <translation>Poziomy dostępu ustawione na tej zakładce dotyczą harmonogramu zmian (kalendarza użytkownika), profili czasu pracy i raportów czasu pracy.</translation>
    </message>
    <message>
        <source>Here you can manage the operators who may use this program.</source>
        <translation>Tutaj możesz zarządzać operatorami, którzy mogą korzystać z tego programu.</translation>
    </message>
    <message>
        <source>Operator groups decide which pages an operator may see or change.</source>
        <translation>Grupy operatorów określają, które strony operator może przeglądać lub zmieniać.</translation>
    </message>
    <message>
        <source>Here you can back up and maintain the database.</source>
        <translation>Tutaj możesz wykonywać kopie zapasowe i konserwację bazy danych.</translation>
    </message>
    <message>
        <source>Regular backup is vital to prevent accidentally loss of data.</source>
        <translation>Regularne kopie zapasowe są niezbędne, aby zapobiec przypadkowej utracie danych.</translation>
    </message>
    <message>
        <source>In this page you can configure advanced data hangling rules.</source>
        <translation>Na tej stronie możesz skonfigurować zaawansowane reguły przetwarzania danych.</translation>
    </message>
    <message>
        <source>These rules help you to comply with GDPR.</source>
        <translation>Te reguły pomagają zachować zgodność z RODO.</translation>
    </message>
    <message>
        <source>Here you can manage users and the departments they belong to.</source>
        <translation>Tutaj możesz zarządzać użytkownikami i działami, do których należą.</translation>
    </message>
    <message>
        <source>Drag users onto a department to move them there.</source>
        <translation>Przeciągnij użytkowników na dział, aby ich tam przenieść.</translation>
    </message>
    <message>
        <source>Users can be imported from a spreadsheet.</source>
        <translation>Użytkowników można zaimportować z arkusza kalkulacyjnego.</translation>
    </message>
    <message>
        <source>Here you can set up the guest types of visitors.</source>
        <translation>Tutaj możesz skonfigurować typy gości dla odwiedzających.</translation>
    </message>
    <message>
        <source>Each guest type may have its own card and privilege settings.</source>
        <translation>Każdy typ gościa może mieć własne ustawienia kart i uprawnień.</translation>
    </message>
    <message>
        <source>Here you can see every card of the system.</source>
        <translation>Tutaj widać wszystkie karty systemu.</translation>
    </message>
    <message>
        <source>Use the filters to find a card quickly.</source>
        <translation>Użyj filtrów, aby szybko znaleźć kartę.</translation>
    </message>
    <message>
        <source>Cards can be published to users or recycled.</source>
        <translation>Karty można wydawać użytkownikom lub ponownie wykorzystywać.</translation>
    </message>
    <message>
        <source>The history of a card shows who held it and when.</source>
        <translation>Historia karty pokazuje, kto i kiedy ją posiadał.</translation>
    </message>
    <message>
        <source>Access zones group the readers of an area.</source>
        <translation>Strefy dostępu grupują czytniki danego obszaru.</translation>
    </message>
    <message>
        <source>Zones are used by anti-passback, headcount and masterlock.</source>
        <translation>Ze stref korzystają funkcje anti-passback, limitu osób i masterlock.</translation>
    </message>
    <message>
        <source>A reader belongs to a zone by its inward or outward side.</source>
        <translation>Czytnik należy do strefy swoją stroną wejściową lub wyjściową.</translation>
    </message>
    <message>
        <source>It&apos;s recommended to use access groups to be able to modify these privileges easily.</source>
        <translation>Zaleca się korzystanie z grup dostępu, aby łatwo modyfikować te uprawnienia.</translation>
    </message>
    <message>
        <source>It is possible to protect only the border of an area.</source>
        <translation>Można chronić tylko granicę obszaru.</translation>
    </message>
    <message>
        <source>Choose the scope of the rules on the tabs above.</source>
        <translation>Zakres reguł wybierz na zakładkach powyżej.</translation>
    </message>
    <message>
        <source>By default the masterlock function locks only the area&apos;s inward readers.</source>
        <translation>Domyślnie funkcja masterlock blokuje tylko czytniki wejściowe obszaru.</translation>
    </message>
    <message>
        <source>It is possible to protect the outward readers and the internal readers too.</source>
        <translation>Można chronić również czytniki wyjściowe i wewnętrzne.</translation>
    </message>
    <message>
        <source>Masterlock locks the readers of an area while it is armed.</source>
        <translation>Masterlock blokuje czytniki obszaru, gdy jest on uzbrojony.</translation>
    </message>
    <message>
        <source>An area is armed and disarmed at its dedicated readers.</source>
        <translation>Obszar uzbraja się i rozbraja przy przeznaczonych do tego czytnikach.</translation>
    </message>
    <message>
        <source>Armed areas are shown on the monitoring pages.</source>
        <translation>Uzbrojone obszary są widoczne na stronach monitorowania.</translation>
    </message>
    <message>
        <source>Headcount limits how many people may be inside an area.</source>
        <translation>Limit osób określa, ile osób może przebywać w obszarze.</translation>
    </message>
    <message>
        <source>When the limit is reached, the entry readers refuse further cards.</source>
        <translation>Po osiągnięciu limitu czytniki wejściowe odrzucają kolejne karty.</translation>
    </message>
    <message>
        <source>The current headcount of each area is shown on the monitoring pages.</source>
        <translation>Aktualna liczba osób w każdym obszarze jest widoczna na stronach monitorowania.</translation>
    </message>
    <message>
        <source>Multicard rules require several cards to open a door.</source>
        <translation>Reguły wielu kart wymagają użycia kilku kart do otwarcia drzwi.</translation>
    </message>
    <message>
        <source>Bag check picks users at random for a check when they pass a reader.</source>
        <translation>Kontrola bagażu losowo wybiera użytkowników do kontroli, gdy przechodzą przez czytnik.</translation>
    </message>
    <message>
        <source>Here you can set the company&apos;s work days and rest days.</source>
        <translation>Tutaj możesz ustawić dni robocze i dni wolne firmy.</translation>
    </message>
    <message>
        <source>These days apply to every user unless their own calendar differs.</source>
        <translation>Te dni obowiązują wszystkich użytkowników, chyba że ich własny kalendarz jest inny.</translation>
    </message>
    <message>
        <source>Here you can set the work days and rest days of individual users.</source>
        <translation>Tutaj możesz ustawić dni robocze i dni wolne poszczególnych użytkowników.</translation>
    </message>
    <message>
        <source>Select several users to edit their calendars together.</source>
        <translation>Zaznacz kilku użytkowników, aby edytować ich kalendarze jednocześnie.</translation>
    </message>
    <message>
        <source>Here you can assign work shifts to the days of users.</source>
        <translation>Tutaj możesz przypisywać zmiany do dni użytkowników.</translation>
    </message>
    <message>
        <source>The calendar holds the work days, rest days and shifts.</source>
        <translation>Kalendarz zawiera dni robocze, dni wolne i zmiany.</translation>
    </message>
    <message>
        <source>Start with the company calendar, then adjust users where needed.</source>
        <translation>Zacznij od kalendarza firmy, a następnie w razie potrzeby dostosuj kalendarze użytkowników.</translation>
    </message>
    <message>
        <source>Worktime reports are calculated from these calendars.</source>
        <translation>Raporty czasu pracy są obliczane na podstawie tych kalendarzy.</translation>
    </message>
    <message>
        <source>Default codes are used when a user gives no activity code.</source>
        <translation>Kody domyślne są używane, gdy użytkownik nie poda kodu czynności.</translation>
    </message>
    <message>
        <source>Activity codes tell why a user came or left.</source>
        <translation>Kody czynności określają, dlaczego użytkownik przyszedł lub wyszedł.</translation>
    </message>
    <message>
        <source>Users choose an activity code at the terminal.</source>
        <translation>Użytkownicy wybierają kod czynności na terminalu.</translation>
    </message>
    <message>
        <source>Worktime profiles describe how working time is counted.</source>
        <translation>Profile czasu pracy opisują, jak liczony jest czas pracy.</translation>
    </message>
    <message>
        <source>Assign a worktime profile to users or departments.</source>
        <translation>Przypisz profil czasu pracy do użytkowników lub działów.</translation>
    </message>
    <message>
        <source>Choose a report type and its parameters to produce a report.</source>
        <translation>Aby utworzyć raport, wybierz jego typ i parametry.</translation>
    </message>
    <message>
        <source>Here you can manage the worktime terminals of your system.</source>
        <translation>Tutaj możesz zarządzać terminalami czasu pracy systemu.</translation>
    </message>
    <message>
        <source>Please set the IP address pool in the System settings menu before adding terminals to your system.</source>
        <translation>Przed dodaniem terminali do systemu ustaw pulę adresów IP w menu Ustawienia systemu.</translation>
    </message>
    <message>
        <source>Here you can see the changes waiting to be uploaded to the controllers.</source>
        <translation>Tutaj widać zmiany oczekujące na przesłanie do kontrolerów.</translation>
    </message>
    <message>
        <source>To start the uploading process, press the button above.</source>
        <translation>Aby rozpocząć przesyłanie, naciśnij przycisk powyżej.</translation>
    </message>
    <message>
        <source>Here you can see the earlier uploads.</source>
        <translation>Tutaj widać wcześniejsze operacje przesyłania.</translation>
    </message>
    <message>
        <source>Select an upload to see its details and its errors.</source>
        <translation>Wybierz operację przesyłania, aby zobaczyć jej szczegóły i błędy.</translation>
    </message>
    <message>
        <source>Previous hint</source>
        <translation>Poprzednia wskazówka</translation>
    </message>
    <message>
        <source>Next hint</source>
        <translation>Następna wskazówka</translation>
    </message>
    <message>
        <source>Acknowledged</source>
        <translation>Rozumiem</translation>
    </message>
    <message>
        <source>Do not show again</source>
        <translation>Nie pokazuj ponownie</translation>
    </message>
    <message>
        <source>The access groups define privileges for their members.</source>
        <translation>Grupy dostępu określają uprawnienia swoich członków.</translation>
    </message>
    <message>
        <source>Each user can belong to only one group.</source>
        <translation>Każdy użytkownik może należeć tylko do jednej grupy.</translation>
    </message>
    <message>
        <source>Privileges of unassigned users have to be set individually.</source>
        <translation>Uprawnienia użytkowników bez grupy trzeba ustawić indywidualnie.</translation>
    </message>
    <message>
        <source>In this tab you can view the privileges by subjects.</source>
        <translation>Na tej zakładce możesz przeglądać uprawnienia według podmiotów.</translation>
    </message>
    <message>
        <source>Users assigned to an access group will inherit the privileges from the group.</source>
        <translation>Użytkownicy przypisani do grupy dostępu dziedziczą uprawnienia grupy.</translation>
    </message>
    <message>
        <source>In this tab you can view the privileges by locations.</source>
        <translation>Na tej zakładce możesz przeglądać uprawnienia według lokalizacji.</translation>
    </message>
    <message>
        <source>Here you can configure the access privileges in the system.</source>
        <translation>Tutaj możesz skonfigurować uprawnienia dostępu w systemie.</translation>
    </message>
    <message>
        <source>After the privileges are set, you can verify the settings in the Access map menu.</source>
        <translation>Po ustawieniu uprawnień możesz sprawdzić ustawienia w menu Mapa dostępu.</translation>
    </message>
    <message>
        <source>With interlock you can create areas, in which only one door can be open at the same time.</source>
        <translation>Za pomocą śluzy można tworzyć obszary, w których jednocześnie mogą być otwarte tylko jedne drzwi.</translation>
    </message>
    <message>
        <source>Time profiles define when users can access specific locations.</source>
        <translation>Profile czasowe określają, kiedy użytkownicy mają dostęp do poszczególnych miejsc.</translation>
    </message>
    <message>
        <source>A privilege consist of a subject, a location and a time profile.</source>
        <translation>Uprawnienie składa się z podmiotu, miejsca i profilu czasowego.</translation>
    </message>
    <message>
        <source>Door profiles define the daily operation of the doors.</source>
        <translation>Profile drzwi określają codzienne działanie drzwi.</translation>
    </message>
    <message>
        <source>You can specify several timelines for different weekdays and periods.</source>
        <translation>Możesz określić kilka osi czasu dla różnych dni tygodnia i okresów.</translation>
    </message>
    <message>
        <source>The access map provides an overview of all priviliges in the system.</source>
        <translation>Mapa dostępu daje przegląd wszystkich uprawnień w systemie.</translation>
    </message>
    <message>
        <source>After pressing the %1 button, the access map can be edited by right clicking on the cells.</source>
        <translation>Po naciśnięciu przycisku %1 mapę dostępu można edytować, klikając prawym przyciskiem myszy na komórki.</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>edytuj</translation>
    </message>
    <message>
        <source>Anti-passback is used to prevent the users to pass back their cards, or neglect card reading.</source>
        <translation>Anti-passback zapobiega przekazywaniu kart przez użytkowników lub pomijaniu odczytu karty.</translation>
    </message>
    <message>
        <source>Anti-passback violations can generate alerts, or the user can be blocked optionally.</source>
        <translation>Naruszenia anti-passback mogą wywoływać alarmy, a użytkownik może zostać opcjonalnie zablokowany.</translation>
    </message>
    <message>
        <source>It is also possible to suspend a violating user for a few minutes.</source>
        <translation>Możliwe jest też zawieszenie naruszającego użytkownika na kilka minut.</translation>
    </message>
    <message>
        <source>Users or groups can be marked as exceptions, thus no violation will be reported.</source>
        <translation>Użytkowników lub grupy można oznaczyć jako wyjątki, wtedy żadne naruszenie nie zostanie zgłoszone.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::InfoButton</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informacja</translation>
    </message>
</context>
<context>
    <name>sarvik::client::InfoPopup</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
</context>
<context>
    <name>sarvik::client::InstallationGuideWidget</name>
    <message>
        <source>Export to PDF</source>
        <translation>Eksportuj do PDF</translation>
    </message>
    <message>
        <source>Reader</source>
        <translation>Czytnik</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>Przycisk</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Zamek</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>Lustro</translation>
    </message>
    <message>
        <source>Inwards</source>
        <translation>Do wewnątrz</translation>
    </message>
    <message>
        <source>Outwards</source>
        <translation>Na zewnątrz</translation>
    </message>
    <message>
        <source>Opening sensor</source>
        <translation>Czujnik otwarcia</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Sieć</translation>
    </message>
    <message>
        <source>Fire</source>
        <translation>Pożar</translation>
    </message>
    <message>
        <source>Tamper</source>
        <translation>Sabotaż</translation>
    </message>
    <message>
        <source>Sarvik Veltra power supply</source>
        <translation>Zasilacz Sarvik Veltra</translation>
    </message>
    <message>
        <source>Do not disturb</source>
        <translation>Nie przeszkadzać</translation>
    </message>
    <message>
        <source>Export installation guide</source>
        <translation>Eksport instrukcji instalacji</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>Dokumenty PDF (*.pdf)</translation>
    </message>
    <message>
        <source>The installation guide could not be written to %1.</source>
        <translation>Nie udało się zapisać instrukcji instalacji w %1.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::InterlockAreaDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Doors</source>
        <translation>Drzwi</translation>
    </message>
    <message>
        <source>%1 - Interlock %2</source>
        <translation>%1 - Śluza %2</translation>
    </message>
    <message>
        <source>No reader of this controller reaches these doors of the area; they stay in it: %1</source>
        <translation>Żaden czytnik tego kontrolera nie obsługuje tych drzwi obszaru; pozostają w nim: %1</translation>
    </message>
    <message>
        <source>Name cannot be empty.</source>
        <translation>Nazwa nie może być pusta.</translation>
    </message>
    <message>
        <source>Name&apos;s length must be between 3 and 50 characters.</source>
        <translation>Długość nazwy musi wynosić od 3 do 50 znaków.</translation>
    </message>
    <message>
        <source>At least two doors required</source>
        <translation>Wymagane są co najmniej dwoje drzwi</translation>
    </message>
    <message>
        <source>Interlocks cannot contain a door that uses a profile which keeps it open.</source>
        <translation>Śluza nie może zawierać drzwi, których profil utrzymuje je otwarte.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::InterlockControllersTab</name>
    <message>
        <source>Controller</source>
        <translation>Kontroler</translation>
    </message>
    <message>
        <source>Has active interlock configuration</source>
        <translation>Ma aktywną konfigurację śluzy</translation>
    </message>
    <message>
        <source>Has disabled interlock configuration</source>
        <translation>Ma wyłączoną konfigurację śluzy</translation>
    </message>
</context>
<context>
    <name>sarvik::client::InterlockDetailsView</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Interlock areas</source>
        <translation>Obszary śluzy</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Informacje</translation>
    </message>
    <message>
        <source>Interlock areas - select a controller</source>
        <translation>Obszary śluzy - wybierz kontroler</translation>
    </message>
    <message>
        <source>Interlock areas - %1</source>
        <translation>Obszary śluzy - %1</translation>
    </message>
    <message>
        <source>Interlock configuration</source>
        <translation>Konfiguracja śluzy</translation>
    </message>
    <message>
        <source>There are not enough free doors to create a new configuration.</source>
        <translation>Za mało wolnych drzwi, aby utworzyć nową konfigurację.</translation>
    </message>
    <message>
        <source>Add new interlock area</source>
        <translation>Dodaj nowy obszar śluzy</translation>
    </message>
    <message>
        <source>Edit interlock area</source>
        <translation>Edytuj obszar śluzy</translation>
    </message>
    <message>
        <source>Select a controller</source>
        <translation>Wybierz kontroler</translation>
    </message>
    <message>
        <source>No controller selected</source>
        <translation>Nie wybrano kontrolera</translation>
    </message>
    <message>
        <source>Select a controller first</source>
        <translation>Najpierw wybierz kontroler</translation>
    </message>
</context>
<context>
    <name>sarvik::client::InterlockDoorsWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>Drzwi</translation>
    </message>
</context>
<context>
    <name>sarvik::client::InterlockPage</name>
    <message>
        <source>disable all</source>
        <translation>wyłącz wszystkie</translation>
    </message>
    <message>
        <source>You have no access to disable</source>
        <translation>Nie masz uprawnień do wyłączenia</translation>
    </message>
    <message>
        <source>Tab is under editing.</source>
        <translation>Karta jest w trakcie edycji.</translation>
    </message>
    <message>
        <source>Tab has no config.</source>
        <translation>Karta nie ma konfiguracji.</translation>
    </message>
    <message>
        <source>enable all</source>
        <translation>włącz wszystkie</translation>
    </message>
    <message>
        <source>Do you really want to enable every interlock area?</source>
        <translation>Czy na pewno włączyć wszystkie obszary śluzy?</translation>
    </message>
    <message>
        <source>Do you really want to disable every interlock area?</source>
        <translation>Czy na pewno wyłączyć wszystkie obszary śluzy?</translation>
    </message>
    <message>
        <source>Interlock</source>
        <translation>Śluza</translation>
    </message>
</context>
<context>
    <name>sarvik::client::LPRReaderWidgetBase</name>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Access Mode</source>
        <translation>Tryb dostępu</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Kanał %1</translation>
    </message>
    <message>
        <source>Readers</source>
        <translation>Czytniki</translation>
    </message>
</context>
<context>
    <name>sarvik::client::LPRWidgetBase</name>
    <message>
        <source>License plate recognizers</source>
        <translation>Czytniki tablic rejestracyjnych</translation>
    </message>
    <message>
        <source>License plate recognizer details</source>
        <translation>Szczegóły czytnika tablic rejestracyjnych</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>Adres IP</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Kanały</translation>
    </message>
    <message>
        <source>LPR Type</source>
        <translation>Typ czytnika tablic</translation>
    </message>
    <message>
        <source>Control port</source>
        <translation>Port sterujący</translation>
    </message>
    <message>
        <source>Data port</source>
        <translation>Port danych</translation>
    </message>
    <message>
        <source>Readers related to channels</source>
        <translation>Czytniki przypisane do kanałów</translation>
    </message>
    <message>
        <source>Select a single LPR to view the details</source>
        <translation>Wybierz jeden czytnik tablic, aby zobaczyć szczegóły</translation>
    </message>
    <message>
        <source>LPR connections problems</source>
        <translation>Problemy z połączeniem czytnika tablic</translation>
    </message>
    <message>
        <source>Needs full access</source>
        <translation>Wymaga pełnego dostępu</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nowa</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message>
        <source>Not exactly one recognizer selected</source>
        <translation>Nie wybrano dokładnie jednego czytnika</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>No recognizer selected</source>
        <translation>Nie wybrano czytnika</translation>
    </message>
    <message>
        <source>Reconnect all LPRs</source>
        <translation>Połącz ponownie wszystkie czytniki tablic</translation>
    </message>
    <message>
        <source>No recognizer available</source>
        <translation>Brak dostępnych czytników</translation>
    </message>
    <message>
        <source>Reconnecting is already in progress</source>
        <translation>Ponowne łączenie już trwa</translation>
    </message>
    <message>
        <source>Add new LPR</source>
        <translation>Dodaj nowy czytnik tablic</translation>
    </message>
    <message>
        <source>Edit LPR</source>
        <translation>Edytuj czytnik tablic</translation>
    </message>
    <message>
        <source>Delete LPR</source>
        <translation>Usuń czytnik tablic</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected LPRs?
%1</source>
        <translation>Czy na pewno usunąć wybrane czytniki tablic?
%1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::LastLoggedInUserWidget</name>
    <message>
        <source>Valid card</source>
        <translation>Ważna karta</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Proszę czekać...</translation>
    </message>
</context>
<context>
    <name>sarvik::client::LastUploadDashboardWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Uploader</source>
        <translation>Wysyłający</translation>
    </message>
    <message>
        <source>Last upload</source>
        <translation>Ostatnie wysyłanie</translation>
    </message>
    <message>
        <source>No last upload</source>
        <translation>Brak wcześniejszego wysyłania</translation>
    </message>
    <message>
        <source>No last date</source>
        <translation>Brak daty</translation>
    </message>
    <message>
        <source>No last state</source>
        <translation>Brak stanu</translation>
    </message>
</context>
<context>
    <name>sarvik::client::LastUploadDashboardWidgetModel</name>
    <message>
        <source>Planned</source>
        <translation>Zaplanowane</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>W toku</translation>
    </message>
    <message>
        <source>Successful</source>
        <translation>Udane</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Nieudane</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Anulowane</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Nieznany</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stan</translation>
    </message>
</context>
<context>
    <name>sarvik::client::LoggedInAdminWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Test User</source>
        <translation>Użytkownik testowy</translation>
    </message>
    <message>
        <source>Admin</source>
        <translation>Administrator</translation>
    </message>
    <message>
        <source>Change operator settings</source>
        <translation>Zmień ustawienia operatora</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Wyloguj</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>ustawienia</translation>
    </message>
    <message>
        <source>log out</source>
        <translation>wyloguj</translation>
    </message>
</context>
<context>
    <name>sarvik::client::LoginConnectionPages</name>
    <message>
        <source>SQLite database connection:</source>
        <translation>Połączenie z bazą SQLite:</translation>
    </message>
    <message>
        <source>Create new</source>
        <translation>Utwórz nową</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Przeglądaj</translation>
    </message>
    <message>
        <source>PostgreSQL database connection</source>
        <translation>Połączenie z bazą PostgreSQL</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nazwa użytkownika</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Baza danych</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Połącz</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Testuj połączenie</translation>
    </message>
    <message>
        <source>Connection OK</source>
        <translation>Połączenie OK</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MainMenu</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MainWindow</name>
    <message>
        <source>Upload failed</source>
        <translation>Wysyłanie nie powiodło się</translation>
    </message>
    <message>
        <source>The last upload failed, some changes will not take effect.</source>
        <translation>Ostatnie wysyłanie nie powiodło się, niektóre zmiany nie zaczną obowiązywać.</translation>
    </message>
    <message>
        <source>Accessing the manual</source>
        <translation>Dostęp do instrukcji</translation>
    </message>
    <message>
        <source>Welcome!
If there are any questions regarding the operation of the software, please check the user manual, which can be accessed from the Help menu.</source>
        <translation>Witamy!
W razie pytań dotyczących działania oprogramowania zapoznaj się z instrukcją użytkownika dostępną w menu Pomoc.</translation>
    </message>
    <message>
        <source>Go to manual</source>
        <translation>Przejdź do instrukcji</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Do not show this again.</source>
        <translation>Nie pokazuj ponownie.</translation>
    </message>
    <message>
        <source>Socket error</source>
        <translation>Błąd gniazda</translation>
    </message>
    <message>
        <source>Unable to initialize the device communication sockets. There may be communication errors with the devices. Please check which application uses the required ports. 
(UDP: %1%2)</source>
        <translation>Nie można zainicjować gniazd komunikacji z urządzeniami. Mogą wystąpić błędy komunikacji z urządzeniami. Sprawdź, która aplikacja używa wymaganych portów. 
(UDP: %1%2)</translation>
    </message>
    <message>
        <source>Communication error</source>
        <translation>Błąd komunikacji</translation>
    </message>
    <message>
        <source>Due to a misconfiguration, there may be communication errors with controllers. Please contact your administrator for help.</source>
        <translation>Z powodu błędnej konfiguracji mogą wystąpić błędy komunikacji ze sterownikami. Skontaktuj się z administratorem.</translation>
    </message>
    <message>
        <source>Upload requested</source>
        <translation>Zażądano wysyłania</translation>
    </message>
    <message>
        <source>The pending changes will be uploaded to controllers soon.</source>
        <translation>Oczekujące zmiany zostaną wkrótce wysłane do sterowników.</translation>
    </message>
    <message>
        <source>Unable to request an upload</source>
        <translation>Nie można zażądać wysyłania</translation>
    </message>
    <message>
        <source>Unable to request an upload right now. Please try again later.</source>
        <translation>Nie można teraz zażądać wysyłania. Spróbuj ponownie później.</translation>
    </message>
    <message>
        <source>Background tasks running</source>
        <translation>Trwają zadania w tle</translation>
    </message>
    <message>
        <source>There are background tasks running. Are you sure you want to cancel them and quit?</source>
        <translation>Trwają zadania w tle. Czy na pewno chcesz je anulować i zakończyć?</translation>
    </message>
    <message>
        <source>Unable to open the page</source>
        <translation>Nie można otworzyć strony</translation>
    </message>
    <message>
        <source>The page could not be opened. Please try again later.</source>
        <translation>Nie udało się otworzyć strony. Spróbuj ponownie później.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ManageFiltersDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Existing Filters</source>
        <translation>Istniejące filtry</translation>
    </message>
    <message>
        <source>Save new filter</source>
        <translation>Zapisz nowy filtr</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Validation</source>
        <translation>Walidacja</translation>
    </message>
    <message>
        <source>Filter Name</source>
        <translation>Nazwa filtra</translation>
    </message>
    <message>
        <source>Filter must have a name between 3 and 50 characters.</source>
        <translation>Nazwa filtra musi mieć od 3 do 50 znaków.</translation>
    </message>
    <message>
        <source>No filter selected</source>
        <translation>Nie wybrano filtra</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Zmień nazwę</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Przypnij</translation>
    </message>
    <message>
        <source>Pinning is not available for this kind of saved filter</source>
        <translation>Przypinanie nie jest dostępne dla tego rodzaju zapisanego filtra</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>unpin</source>
        <translation>odepnij</translation>
    </message>
    <message>
        <source>pin</source>
        <translation>przypnij</translation>
    </message>
    <message>
        <source>Filter with the same name already exists</source>
        <translation>Filtr o tej nazwie już istnieje</translation>
    </message>
    <message>
        <source>Delete Filter?</source>
        <translation>Usunąć filtr?</translation>
    </message>
    <message>
        <source>Do you really want to delete selected filter?</source>
        <translation>Czy na pewno chcesz usunąć wybrany filtr?</translation>
    </message>
    <message>
        <source>Filter already exists</source>
        <translation>Filtr już istnieje</translation>
    </message>
    <message>
        <source>Overwrite filter?</source>
        <translation>Zastąpić filtr?</translation>
    </message>
    <message>
        <source>The filter cannot be saved: your operator record was not found. Please log in again.</source>
        <translation>Nie można zapisać filtra: nie znaleziono Twojego rekordu operatora. Zaloguj się ponownie.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MapConfigurationDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Configure map</source>
        <translation>Konfiguruj mapę</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Map image</source>
        <translation>Obraz mapy</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Przeglądaj</translation>
    </message>
    <message>
        <source>validation</source>
        <translation>walidacja</translation>
    </message>
    <message>
        <source>New map</source>
        <translation>Nowa mapa</translation>
    </message>
    <message>
        <source>This map no longer exists.</source>
        <translation>Ta mapa już nie istnieje.</translation>
    </message>
    <message>
        <source>A map must have a name between 3 and 50 characters.</source>
        <translation>Nazwa mapy musi mieć od 3 do 50 znaków.</translation>
    </message>
    <message>
        <source>Map with the same name already exists.</source>
        <translation>Mapa o tej nazwie już istnieje.</translation>
    </message>
    <message>
        <source>A map must have a valid image</source>
        <translation>Mapa musi mieć prawidłowy obraz</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Proszę czekać...</translation>
    </message>
    <message>
        <source>%1 is too large for a map: a picture may have at most 50 MB and 100 megapixels.</source>
        <translation>%1 jest za duży dla mapy: obraz może mieć najwyżej 50 MB i 100 megapikseli.</translation>
    </message>
    <message>
        <source>Cannot load %1.</source>
        <translation>Nie można wczytać %1.</translation>
    </message>
    <message>
        <source>Delete map data?</source>
        <translation>Usunąć dane mapy?</translation>
    </message>
    <message>
        <source>The customization settings of this map will be lost. Are you sure you want to change the image?</source>
        <translation>Ustawienia dostosowania tej mapy zostaną utracone. Czy na pewno chcesz zmienić obraz?</translation>
    </message>
    <message>
        <source>Upload error</source>
        <translation>Błąd przesyłania</translation>
    </message>
    <message>
        <source>Error saving image for map. Please check upload folder configuration.</source>
        <translation>Błąd zapisu obrazu mapy. Sprawdź konfigurację folderu przesyłania.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MapContainer</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Powiększenie:</translation>
    </message>
    <message>
        <source>Map loading error</source>
        <translation>Błąd wczytywania mapy</translation>
    </message>
    <message>
        <source>Unable to load map</source>
        <translation>Nie można wczytać mapy</translation>
    </message>
    <message>
        <source>Zoom %1% </source>
        <translation>Powiększenie %1% </translation>
    </message>
    <message>
        <source>Zoom level: %1%</source>
        <translation>Poziom powiększenia: %1%</translation>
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
        <translation>Obiekty</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Mapa</translation>
    </message>
    <message>
        <source>Open in new window</source>
        <translation>Otwórz w nowym oknie</translation>
    </message>
    <message>
        <source>Default color:</source>
        <translation>Kolor domyślny:</translation>
    </message>
    <message>
        <source>Object size:</source>
        <translation>Rozmiar obiektów:</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Powiększenie:</translation>
    </message>
    <message>
        <source>Doors</source>
        <translation>Drzwi</translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation>Kamery</translation>
    </message>
    <message>
        <source>Controllers</source>
        <translation>Kontrolery</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Proszę czekać...</translation>
    </message>
    <message>
        <source>Show on map</source>
        <translation>Pokaż na mapie</translation>
    </message>
    <message>
        <source>No controllers added</source>
        <translation>Nie dodano kontrolerów</translation>
    </message>
    <message>
        <source>Zoom %1% </source>
        <translation>Powiększenie %1% </translation>
    </message>
    <message>
        <source>Zoom level: %1</source>
        <translation>Poziom powiększenia: %1</translation>
    </message>
    <message>
        <source>Another map is being edited.</source>
        <translation>Trwa edycja innej mapy.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>Only 3 external map windows are supported.</source>
        <translation>Obsługiwane są najwyżej 3 zewnętrzne okna map.</translation>
    </message>
    <message>
        <source>Zoom level: %1%</source>
        <translation>Poziom powiększenia: %1%</translation>
    </message>
    <message>
        <source>Object size: %1</source>
        <translation>Rozmiar obiektów: %1</translation>
    </message>
    <message>
        <source>The map cannot be currently edited. Probably an operator is editing it.</source>
        <translation>Mapy nie można obecnie edytować. Prawdopodobnie edytuje ją inny operator.</translation>
    </message>
    <message>
        <source>The map cannot be currently edited. Editing is in progress by:</source>
        <translation>Mapy nie można obecnie edytować. Edycję prowadzi:</translation>
    </message>
    <message>
        <source>Read-only mode</source>
        <translation>Tryb tylko do odczytu</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MapEntity</name>
    <message>
        <source>Customization</source>
        <translation>Dostosowanie</translation>
    </message>
    <message>
        <source>(Default color)</source>
        <translation>(Kolor domyślny)</translation>
    </message>
    <message>
        <source>Pick color</source>
        <translation>Wybierz kolor</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MapWidget</name>
    <message>
        <source>Please wait...</source>
        <translation>Proszę czekać...</translation>
    </message>
    <message>
        <source>door</source>
        <translation>drzwi</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>Drzwi</translation>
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
        <translation>Kontroler</translation>
    </message>
    <message>
        <source>%1 could not be added</source>
        <translation>Nie można dodać: %1</translation>
    </message>
    <message>
        <source>This %1 is already saved on the map %2. Every %3 can only be placed on a single map concurrently.</source>
        <translation>Ten obiekt (%1) jest już zapisany na mapie %2. Każdy obiekt (%3) może być jednocześnie tylko na jednej mapie.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MasterDetailView</name>
    <message>
        <source>Masters</source>
        <translation>Elementy główne</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MembersTableView</name>
    <message>
        <source>Users</source>
        <translation>Użytkownicy</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MenuLogo</name>
    <message>
        <source>Main menu</source>
        <translation>Menu główne</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MonitorAlertCard</name>
    <message>
        <source>Alert title</source>
        <translation>Tytuł alarmu</translation>
    </message>
    <message>
        <source>DateTime</source>
        <translation>Data i godzina</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Odrzuć</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nazwa użytkownika</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Lokalizacja</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Akcje</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(nie ustawiono)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MonitorAlertsRowView</name>
    <message>
        <source>Show more</source>
        <translation>Pokaż więcej</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MonitorAlertsTableView</name>
    <message>
        <source>Show less</source>
        <translation>Pokaż mniej</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MonitoringPageVexa</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>Only 3 external monitoring windows are supported.</source>
        <translation>Obsługiwane są maksymalnie 3 zewnętrzne okna podglądu na żywo.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MonitoringTableModel</name>
    <message>
        <source>Description</source>
        <translation>Opis</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Data i godzina</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Karta</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Lokalizacja</translation>
    </message>
    <message>
        <source>License Plate</source>
        <translation>Tablica rejestracyjna</translation>
    </message>
    <message>
        <source>Container 1</source>
        <translation>Kontener 1</translation>
    </message>
    <message>
        <source>Container 2</source>
        <translation>Kontener 2</translation>
    </message>
    <message>
        <source>Id on ACU</source>
        <translation>Id w kontrolerze</translation>
    </message>
    <message>
        <source>Collecting events (%1%)</source>
        <translation>Zbieranie zdarzeń (%1%)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MultiCardPage</name>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Failed to save changes.</source>
        <translation>Nie udało się zapisać zmian.</translation>
    </message>
    <message>
        <source>Your changes are kept; save them again or revert them.</source>
        <translation>Twoje zmiany zostały zachowane; zapisz je ponownie lub je cofnij.</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Lokalizacje</translation>
    </message>
    <message>
        <source>No locations available.&lt;br/&gt;Please add controllers before setting up advanced features!</source>
        <translation>Brak dostępnych lokalizacji.&lt;br/&gt;Dodaj kontrolery przed konfiguracją funkcji zaawansowanych!</translation>
    </message>
    <message>
        <source>Has active multicard configuration</source>
        <translation>Ma aktywną konfigurację wielu kart</translation>
    </message>
    <message>
        <source>Has disabled multicard configuration</source>
        <translation>Ma wyłączoną konfigurację wielu kart</translation>
    </message>
    <message>
        <source>disable all</source>
        <translation>wyłącz wszystkie</translation>
    </message>
    <message>
        <source>You have no access to disable</source>
        <translation>Nie masz uprawnień do wyłączenia</translation>
    </message>
    <message>
        <source>Tab is under editing.</source>
        <translation>Karta jest w trakcie edycji.</translation>
    </message>
    <message>
        <source>There is no config for tab.</source>
        <translation>Brak konfiguracji dla karty.</translation>
    </message>
    <message>
        <source>enable all</source>
        <translation>włącz wszystkie</translation>
    </message>
    <message>
        <source>Do you really want to enable every multicard configuration?</source>
        <translation>Czy na pewno włączyć wszystkie konfiguracje wielu kart?</translation>
    </message>
    <message>
        <source>Do you really want to disable every multicard configuration?</source>
        <translation>Czy na pewno wyłączyć wszystkie konfiguracje wielu kart?</translation>
    </message>
    <message>
        <source>The multicard configurations could not be changed.</source>
        <translation>Nie udało się zmienić konfiguracji wielu kart.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MulticardDetailsView</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Multicard settings</source>
        <translation>Ustawienia wielu kart</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Wyłączone</translation>
    </message>
    <message>
        <source>Disable or enable the multicard settings</source>
        <translation>Wyłącz lub włącz ustawienia wielu kart</translation>
    </message>
    <message>
        <source>Multicard groups</source>
        <translation>Grupy wielu kart</translation>
    </message>
    <message>
        <source>Additional settings</source>
        <translation>Ustawienia dodatkowe</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Informacje</translation>
    </message>
    <message>
        <source>Exceptions</source>
        <translation>Wyjątki</translation>
    </message>
    <message>
        <source>Mandatory</source>
        <translation>Obowiązkowi</translation>
    </message>
    <message>
        <source>Not editing</source>
        <translation>Brak edycji</translation>
    </message>
    <message>
        <source>No item selected</source>
        <translation>Nie zaznaczono żadnego elementu</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nowy</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Select a location</source>
        <translation>Wybierz lokalizację</translation>
    </message>
    <message>
        <source> multicard config</source>
        <translation> konfiguracja wielu kart</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Włącz</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Wyłącz</translation>
    </message>
    <message>
        <source>Multicard groups - %1</source>
        <translation>Grupy wielu kart - %1</translation>
    </message>
    <message>
        <source>Additional settings - %1</source>
        <translation>Ustawienia dodatkowe - %1</translation>
    </message>
    <message>
        <source>No location selected</source>
        <translation>Nie wybrano lokalizacji</translation>
    </message>
    <message>
        <source>Select a location first</source>
        <translation>Najpierw wybierz lokalizację</translation>
    </message>
    <message>
        <source>Add multicard group</source>
        <translation>Dodaj grupę wielu kart</translation>
    </message>
    <message>
        <source>Edit multicard group</source>
        <translation>Edytuj grupę wielu kart</translation>
    </message>
</context>
<context>
    <name>sarvik::client::MulticardGroupsDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Multicard rule</source>
        <translation>Reguła wielu kart</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupy</translation>
    </message>
    <message>
        <source>At least one group required</source>
        <translation>Wymagana jest co najmniej jedna grupa</translation>
    </message>
    <message>
        <source>Groups can only be assigned to one rule in a mutlicard config</source>
        <translation>Grupę można przypisać tylko do jednej reguły w konfiguracji wielu kart</translation>
    </message>
    <message>
        <source>A group can not be in a rule and in an exception at the same time</source>
        <translation>Grupa nie może być jednocześnie w regule i w wyjątku</translation>
    </message>
</context>
<context>
    <name>sarvik::client::NameFormatProvider</name>
    <message>
        <source>Name format</source>
        <translation>Format nazwy</translation>
    </message>
</context>
<context>
    <name>sarvik::client::OperationsDelegate</name>
    <message>
        <source>Paid</source>
        <translation>Płatne</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Domyślny</translation>
    </message>
</context>
<context>
    <name>sarvik::client::OperatorGroupsTab</name>
    <message>
        <source>Operator groups</source>
        <translation>Grupy operatorów</translation>
    </message>
    <message>
        <source>Privileges</source>
        <translation>Uprawnienia</translation>
    </message>
    <message>
        <source>No access</source>
        <translation>Brak dostępu</translation>
    </message>
    <message>
        <source>Restricted</source>
        <translation>Ograniczony</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Pełny</translation>
    </message>
    <message>
        <source>Extra permissions</source>
        <translation>Dodatkowe uprawnienia</translation>
    </message>
    <message>
        <source>Please select an item from the list</source>
        <translation>Wybierz element z listy</translation>
    </message>
    <message>
        <source>Only one tab can be edited at a time.</source>
        <translation>Jednocześnie można edytować tylko jedną kartę.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>If an operator has restricted access, the operator can still see the data on the pages, but cannot edit them.</source>
        <translation>Jeśli operator ma ograniczony dostęp, nadal widzi dane na stronach, ale nie może ich edytować.</translation>
    </message>
    <message>
        <source>Not editing</source>
        <translation>Brak edycji</translation>
    </message>
    <message>
        <source>new</source>
        <translation>nowy</translation>
    </message>
    <message>
        <source>rename</source>
        <translation>zmień nazwę</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>usuń</translation>
    </message>
    <message>
        <source>No group selected</source>
        <translation>Nie wybrano grupy</translation>
    </message>
    <message>
        <source>Own group cannot be edited</source>
        <translation>Nie można edytować własnej grupy</translation>
    </message>
    <message>
        <source>Selected group has higher privileges</source>
        <translation>Wybrana grupa ma wyższe uprawnienia</translation>
    </message>
    <message>
        <source>Operator group names must be unique</source>
        <translation>Nazwy grup operatorów muszą być unikalne</translation>
    </message>
    <message>
        <source>Operator group names must be at least 3 character long</source>
        <translation>Nazwy grup operatorów muszą mieć co najmniej 3 znaki</translation>
    </message>
    <message>
        <source>Group deletion failed</source>
        <translation>Usunięcie grupy nie powiodło się</translation>
    </message>
    <message>
        <source>Group could not be removed because it have associated to at least one operator.</source>
        <translation>Nie można usunąć grupy, ponieważ jest do niej przypisany co najmniej jeden operator.</translation>
    </message>
    <message>
        <source>Delete group?</source>
        <translation>Usunąć grupę?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this group?</source>
        <translation>Czy na pewno chcesz usunąć tę grupę?</translation>
    </message>
</context>
<context>
    <name>sarvik::client::OperatorWorktimeSettingsTab</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Operator worktime settings</source>
        <translation>Ustawienia czasu pracy operatorów</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;The following table contains the operators that have restricted access to one of the following pages:&lt;span style=&quot; font-weight:600;&quot;&gt;Calendar page, Worktime profiles page, Worktime reports page &lt;/span&gt;&lt;br/&gt;The access level for the above pages can be checked for every operator in the detailed overview.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Poniższa tabela zawiera operatorów, którzy mają ograniczony dostęp do jednej z następujących stron:&lt;span style=&quot; font-weight:600;&quot;&gt;Strona kalendarza, Strona profili czasu pracy, Strona raportów czasu pracy &lt;/span&gt;&lt;br/&gt;Poziom dostępu do powyższych stron można sprawdzić dla każdego operatora w szczegółowym przeglądzie.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Departments administered by the operators</source>
        <translation>Działy administrowane przez operatorów</translation>
    </message>
    <message>
        <source>Hide details</source>
        <translation>Ukryj szczegóły</translation>
    </message>
    <message>
        <source>Detailed access levels</source>
        <translation>Szczegółowe poziomy dostępu</translation>
    </message>
    <message>
        <source>Worktime</source>
        <translation>Czas pracy</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Pokaż szczegóły</translation>
    </message>
    <message>
        <source>Right click on a cell to edit the access levels</source>
        <translation>Kliknij prawym przyciskiem komórkę, aby edytować poziomy dostępu</translation>
    </message>
    <message>
        <source>Only one tab can be edited at a time.</source>
        <translation>Jednocześnie można edytować tylko jedną kartę.</translation>
    </message>
    <message>
        <source>One or more selected cells can not be edited, because the access group of the opertor has either full or no access to the worktime reports menu, which can not be overwritten.</source>
        <translation>Jednej lub więcej wybranych komórek nie można edytować, ponieważ grupa dostępu operatora ma pełny dostęp lub brak dostępu do menu raportów czasu pracy, czego nie można nadpisać.</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupa</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Brak</translation>
    </message>
    <message>
        <source>According to the table</source>
        <translation>Zgodnie z tabelą</translation>
    </message>
</context>
<context>
    <name>sarvik::client::OperatorsPage</name>
    <message>
        <source>Can&apos;t find the end of the document</source>
        <translation>Nie można znaleźć końca dokumentu</translation>
    </message>
    <message>
        <source>There are duplicated names in the Username column</source>
        <translation>W kolumnie Nazwa użytkownika występują zduplikowane nazwy</translation>
    </message>
    <message>
        <source>There are duplicated names in the external id column</source>
        <translation>W kolumnie identyfikatora zewnętrznego występują zduplikowane nazwy</translation>
    </message>
    <message>
        <source>There are duplicated e-mail addresses in the e-mail column</source>
        <translation>W kolumnie e-mail występują zduplikowane adresy e-mail</translation>
    </message>
    <message>
        <source>There are more than one Username columns!</source>
        <translation>Jest więcej niż jedna kolumna Nazwa użytkownika!</translation>
    </message>
    <message>
        <source>The Username and Group columns are mandatory</source>
        <translation>Kolumny Nazwa użytkownika i Grupa są obowiązkowe</translation>
    </message>
    <message>
        <source>There is still another edit in operation.</source>
        <translation>Trwa jeszcze inna edycja.</translation>
    </message>
    <message>
        <source>Banned operators</source>
        <translation>Zablokowani operatorzy</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Password protection banned operators</source>
        <translation>Operatorzy zablokowani przez ochronę hasła</translation>
    </message>
    <message>
        <source>Export operators</source>
        <translation>Eksportuj operatorów</translation>
    </message>
    <message>
        <source>All operators will be exported to an Excel document. Select data formatting for the fields.</source>
        <translation>Wszyscy operatorzy zostaną wyeksportowani do dokumentu Excel. Wybierz formatowanie danych dla pól.</translation>
    </message>
    <message>
        <source>Import operators</source>
        <translation>Importuj operatorów</translation>
    </message>
    <message>
        <source>The file could not be checked.</source>
        <translation>Nie można sprawdzić pliku.</translation>
    </message>
    <message>
        <source>%1 operators will be updated and %2 operators will be created.</source>
        <translation>Zaktualizowanych zostanie %1 operatorów i utworzonych zostanie %2 operatorów.</translation>
    </message>
    <message>
        <source>Operators successfully imported.</source>
        <translation>Operatorzy zostali pomyślnie zaimportowani.</translation>
    </message>
    <message>
        <source>Operators are being imported.</source>
        <translation>Trwa importowanie operatorów.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::OperatorsTab</name>
    <message>
        <source>Operators</source>
        <translation>Operatorzy</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Brak</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Login name</source>
        <translation>Nazwa logowania</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupa</translation>
    </message>
    <message>
        <source>Last login</source>
        <translation>Ostatnie logowanie</translation>
    </message>
    <message>
        <source>Is active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation>Nieaktywny</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nowa</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>edytuj</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>usuń</translation>
    </message>
    <message>
        <source>activate</source>
        <translation>aktywuj</translation>
    </message>
    <message>
        <source>view</source>
        <translation>podgląd</translation>
    </message>
    <message>
        <source>No exactly one operator selected</source>
        <translation>Nie wybrano dokładnie jednego operatora</translation>
    </message>
    <message>
        <source>No operators selected</source>
        <translation>Nie wybrano operatorów</translation>
    </message>
    <message>
        <source>The logged-in operator is not among the listed operators</source>
        <translation>Zalogowanego operatora nie ma wśród wymienionych operatorów</translation>
    </message>
    <message>
        <source>Currently logged in operator cannot be deleted or disabled</source>
        <translation>Aktualnie zalogowanego operatora nie można usunąć ani wyłączyć</translation>
    </message>
    <message>
        <source>The selected operator cannot be deleted or activated/inactivated</source>
        <translation>Wybranego operatora nie można usunąć ani aktywować/dezaktywować</translation>
    </message>
    <message>
        <source>The main admin cannot be deleted</source>
        <translation>Nie można usunąć głównego administratora</translation>
    </message>
    <message>
        <source>deactivate</source>
        <translation>dezaktywuj</translation>
    </message>
    <message>
        <source>New operator</source>
        <translation>Nowy operator</translation>
    </message>
    <message>
        <source>Edit operator</source>
        <translation>Edytuj operatora</translation>
    </message>
    <message>
        <source>Delete all operators?</source>
        <translation>Usunąć wszystkich operatorów?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected operators?</source>
        <translation>Czy na pewno chcesz usunąć wybranych operatorów?</translation>
    </message>
</context>
<context>
    <name>sarvik::client::PageBase</name>
    <message>
        <source>Unsaved changes</source>
        <translation>Niezapisane zmiany</translation>
    </message>
    <message>
        <source>There are unsaved changes. Would you like to save them before continuing?</source>
        <translation>Istnieją niezapisane zmiany. Czy chcesz je zapisać przed kontynuowaniem?</translation>
    </message>
    <message>
        <source>Access denied!</source>
        <translation>Odmowa dostępu!</translation>
    </message>
</context>
<context>
    <name>sarvik::client::PageContainerWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Strona</translation>
    </message>
</context>
<context>
    <name>sarvik::client::PasswordDialog</name>
    <message>
        <source>Controller password</source>
        <translation>Hasło kontrolerów</translation>
    </message>
    <message>
        <source>No password</source>
        <translation>Bez hasła</translation>
    </message>
    <message>
        <source>Use password</source>
        <translation>Użyj hasła</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message>
        <source>Save and upload</source>
        <translation>Zapisz i prześlij</translation>
    </message>
    <message>
        <source>Controllers and terminals</source>
        <translation>Kontrolery i terminale</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Numer seryjny</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Bezczynny</translation>
    </message>
    <message>
        <source>Sending password...</source>
        <translation>Wysyłanie hasła...</translation>
    </message>
    <message>
        <source>Password set</source>
        <translation>Hasło ustawione</translation>
    </message>
    <message>
        <source>Failed: Timeout</source>
        <translation>Niepowodzenie: przekroczony czas</translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation>Hasło jest za krótkie</translation>
    </message>
    <message>
        <source>Settings updated</source>
        <translation>Ustawienia zaktualizowane</translation>
    </message>
    <message>
        <source>New controllers will use this password. Please check existing controllers&apos; status. If there are failures, you may need to reset and upload the affected controllers.</source>
        <translation>Nowe kontrolery będą używać tego hasła. Sprawdź stan istniejących kontrolerów. W razie niepowodzeń może być konieczne zresetowanie i ponowne przesłanie danych do tych kontrolerów.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Unable to set password.</source>
        <translation>Nie można ustawić hasła.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::PermanentUserDeletionDialog</name>
    <message>
        <source>Permanent user deletion</source>
        <translation>Trwałe usuwanie użytkowników</translation>
    </message>
    <message>
        <source>Users marked for deletion</source>
        <translation>Użytkownicy oznaczeni do usunięcia</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>ID użytkownika</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Marked for deletion</source>
        <translation>Oznaczono do usunięcia</translation>
    </message>
    <message>
        <source>Access group</source>
        <translation>Grupa dostępu</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Brak</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Permanent visitor deletion</source>
        <translation>Trwałe usuwanie gości</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Zaznacz wszystko</translation>
    </message>
    <message>
        <source>Select none</source>
        <translation>Odznacz wszystko</translation>
    </message>
    <message>
        <source>There are still pending uploads</source>
        <translation>Nadal są oczekujące wysyłki</translation>
    </message>
    <message>
        <source>visitors</source>
        <translation>gości</translation>
    </message>
    <message>
        <source>users</source>
        <translation>użytkowników</translation>
    </message>
    <message>
        <source>This operation will irreversibly delete the selected %1&apos; %2. Are you sure you want to continue?</source>
        <translation>Ta operacja nieodwracalnie usunie %2 wybranych %1. Czy na pewno chcesz kontynuować?</translation>
    </message>
    <message>
        <source>personal and movement data</source>
        <translation>dane osobowe i dane o przejściach</translation>
    </message>
    <message>
        <source>I want to permanently delete personal and movement data</source>
        <translation>Chcę trwale usunąć dane osobowe i dane o przejściach</translation>
    </message>
    <message>
        <source>Permanently delete selected visitors.</source>
        <translation>Trwałe usunięcie wybranych gości.</translation>
    </message>
    <message>
        <source>Permanently delete selected users.</source>
        <translation>Trwałe usunięcie wybranych użytkowników.</translation>
    </message>
    <message>
        <source>The visitor deletion was successfull!</source>
        <translation>Usunięcie gości powiodło się!</translation>
    </message>
    <message>
        <source>The user deletion was successfull!</source>
        <translation>Usunięcie użytkowników powiodło się!</translation>
    </message>
    <message>
        <source>The selected visitors are being deleted.</source>
        <translation>Trwa usuwanie wybranych gości.</translation>
    </message>
    <message>
        <source>The selected users are being deleted.</source>
        <translation>Trwa usuwanie wybranych użytkowników.</translation>
    </message>
    <message>
        <source>The task did not finish properly, please try again!</source>
        <translation>Zadanie nie zakończyło się poprawnie, spróbuj ponownie!</translation>
    </message>
</context>
<context>
    <name>sarvik::client::PinnedDoorsWidget</name>
    <message>
        <source>Activate masterlock</source>
        <translation>Aktywuj masterlock</translation>
    </message>
    <message>
        <source>Deactivate masterlock</source>
        <translation>Dezaktywuj masterlock</translation>
    </message>
    <message>
        <source>Activate masterlock inwards</source>
        <translation>Aktywuj masterlock na wejściu</translation>
    </message>
    <message>
        <source>Deactivate masterlock inwards</source>
        <translation>Dezaktywuj masterlock na wejściu</translation>
    </message>
    <message>
        <source>Activate masterlock outwards</source>
        <translation>Aktywuj masterlock na wyjściu</translation>
    </message>
    <message>
        <source>Deactivate masterlock outwards</source>
        <translation>Dezaktywuj masterlock na wyjściu</translation>
    </message>
    <message>
        <source>Remote open</source>
        <translation>Zdalne otwarcie</translation>
    </message>
    <message>
        <source>Remote close</source>
        <translation>Zdalne zamknięcie</translation>
    </message>
    <message>
        <source>Remote turn inwards</source>
        <translation>Zdalny obrót do wewnątrz</translation>
    </message>
    <message>
        <source>Remote turn outwards</source>
        <translation>Zdalny obrót na zewnątrz</translation>
    </message>
    <message>
        <source>Door datasheet</source>
        <translation>Arkusz danych drzwi</translation>
    </message>
    <message>
        <source>Keep open</source>
        <translation>Utrzymuj otwarte</translation>
    </message>
    <message>
        <source>Keep closed</source>
        <translation>Utrzymuj zamknięte</translation>
    </message>
    <message>
        <source>Use door profile</source>
        <translation>Użyj profilu drzwi</translation>
    </message>
    <message>
        <source>View cameras</source>
        <translation>Pokaż kamery</translation>
    </message>
    <message>
        <source>Show on map</source>
        <translation>Pokaż na mapie</translation>
    </message>
    <message>
        <source>Saving failed</source>
        <translation>Zapisywanie nie powiodło się</translation>
    </message>
    <message>
        <source>The new order of the doors could not be saved.</source>
        <translation>Nie udało się zapisać nowej kolejności drzwi.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Remote command failed</source>
        <translation>Polecenie zdalne nie powiodło się</translation>
    </message>
    <message>
        <source>%1 failed.</source>
        <translation>Niepowodzenie: %1.</translation>
    </message>
    <message>
        <source>%1 - Cameras</source>
        <translation>%1 - Kamery</translation>
    </message>
    <message>
        <source>Activate masterlock - %1</source>
        <translation>Aktywuj masterlock - %1</translation>
    </message>
    <message>
        <source>Deactivate masterlock - %1</source>
        <translation>Dezaktywuj masterlock - %1</translation>
    </message>
    <message>
        <source>Ctrl+Left and Ctrl+Right move the selected door&apos;s tile.</source>
        <translation>Ctrl+Strzałka w lewo i Ctrl+Strzałka w prawo przesuwają kafelek zaznaczonych drzwi.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::PlaceholderTutorial</name>
    <message>
        <source>information about what to do</source>
        <translation>informacja o tym, co należy zrobić</translation>
    </message>
</context>
<context>
    <name>sarvik::client::PluginManualWidget</name>
    <message>
        <source>%1 MANUAL</source>
        <translation>PODRĘCZNIK %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;Click to open %1 manual in your default PDF viewer.&lt;/b&gt;</source>
        <translation>&lt;b&gt;Kliknij, aby otworzyć podręcznik %1 w domyślnej przeglądarce PDF.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Open %1 manual</source>
        <translation>Otwórz podręcznik %1</translation>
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
        <translation>Zasilacz</translation>
    </message>
    <message>
        <source>Supply type</source>
        <translation>Typ zasilacza</translation>
    </message>
    <message>
        <source>Battery capacity</source>
        <translation>Pojemność akumulatora</translation>
    </message>
    <message>
        <source> Ah</source>
        <translation> Ah</translation>
    </message>
    <message>
        <source>Battery installation date</source>
        <translation>Data instalacji akumulatora</translation>
    </message>
    <message>
        <source>Set to current date</source>
        <translation>Ustaw bieżącą datę</translation>
    </message>
    <message>
        <source>Battery expiration</source>
        <translation>Termin ważności akumulatora</translation>
    </message>
    <message>
        <source>Test battery</source>
        <translation>Test akumulatora</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Every </source>
        <translation>Co </translation>
    </message>
    <message>
        <source> weeks</source>
        <translation> tygodnie</translation>
    </message>
    <message>
        <source>on</source>
        <translation>w</translation>
    </message>
    <message>
        <source>at</source>
        <translation>o</translation>
    </message>
    <message>
        <source>Sarvik PSU</source>
        <translation>Zasilacz Sarvik</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Inny</translation>
    </message>
    <message>
        <source>The service life of the battery has expired.</source>
        <translation>Okres eksploatacji akumulatora minął.</translation>
    </message>
    <message>
        <source>If the controller is equipped with a Sarvik Veltra 5+1 PSU, then automatic battery testing sessions can be scheduled which can measure battery degradation and indicate it in advance.</source>
        <translation>Jeśli kontroler jest wyposażony w zasilacz Sarvik Veltra 5+1, można zaplanować automatyczne testy akumulatora, które mierzą jego zużycie i sygnalizują je z wyprzedzeniem.</translation>
    </message>
    <message>
        <source>This controller has no power supply unit.</source>
        <translation>Ten kontroler nie ma zasilacza.</translation>
    </message>
    <message>
        <source>No test frequency selected.</source>
        <translation>Nie wybrano częstotliwości testu.</translation>
    </message>
    <message>
        <source>No test time selected.</source>
        <translation>Nie wybrano godziny testu.</translation>
    </message>
    <message>
        <source>Note: Sarvik PSU will report status periodically</source>
        <translation>Uwaga: zasilacz Sarvik będzie okresowo zgłaszał swój stan</translation>
    </message>
    <message>
        <source>Note: non Sarvik PSU will not report status</source>
        <translation>Uwaga: zasilacz inny niż Sarvik nie będzie zgłaszał swojego stanu</translation>
    </message>
    <message>
        <source> week</source>
        <translation> tydzień</translation>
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
        <translation>Brak dostępu</translation>
    </message>
    <message>
        <source>Restricted</source>
        <translation>Ograniczony</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Pełny</translation>
    </message>
</context>
<context>
    <name>sarvik::client::PrivilegeOperationsWidget</name>
    <message>
        <source>Remove</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Przywróć</translation>
    </message>
</context>
<context>
    <name>sarvik::client::PrivilegeTableModel</name>
    <message>
        <source>Subject</source>
        <translation>Podmiot</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Lokalizacja</translation>
    </message>
    <message>
        <source>Time profile</source>
        <translation>Profil czasowy</translation>
    </message>
    <message>
        <source>Operations</source>
        <translation>Operacje</translation>
    </message>
    <message>
        <source>Choose a time profile for every privilege.</source>
        <translation>Wybierz profil czasowy dla każdego uprawnienia.</translation>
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
        <translation>Brak dostępu</translation>
    </message>
    <message>
        <source>Restricted</source>
        <translation>Ograniczony</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Pełny</translation>
    </message>
</context>
<context>
    <name>sarvik::client::PublishCardDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Publish card</source>
        <translation>Wydaj kartę</translation>
    </message>
    <message>
        <source>Visitor selection</source>
        <translation>Wybór gościa</translation>
    </message>
    <message>
        <source>Personal data</source>
        <translation>Dane osobowe</translation>
    </message>
    <message>
        <source>Add photo</source>
        <translation>Dodaj zdjęcie</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Zdjęcie</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Remaining entries:</source>
        <translation>Pozostałe wejścia:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Resetuj</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Imię</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Nazwisko</translation>
    </message>
    <message>
        <source>Displayed name</source>
        <translation>Wyświetlana nazwa</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Dział</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Job title</source>
        <translation>Stanowisko</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Access group</source>
        <translation>Grupa dostępu</translation>
    </message>
    <message>
        <source>Id Card number</source>
        <translation>Numer dowodu osobistego</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>ID użytkownika</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>User is handicapped</source>
        <translation>Użytkownik jest niepełnosprawny</translation>
    </message>
    <message>
        <source>Activate user</source>
        <translation>Aktywuj użytkownika</translation>
    </message>
    <message>
        <source>Send welcome email</source>
        <translation>Wyślij wiadomość powitalną</translation>
    </message>
    <message>
        <source>Generate QR code</source>
        <translation>Generuj kod QR</translation>
    </message>
    <message>
        <source>License plate</source>
        <translation>Tablica rejestracyjna</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adres</translation>
    </message>
    <message>
        <source>Escorting user</source>
        <translation>Użytkownik towarzyszący</translation>
    </message>
    <message>
        <source>Assigned cards</source>
        <translation>Przypisane karty</translation>
    </message>
    <message>
        <source>Long live guest label</source>
        <translation>Etykieta gościa długoterminowego</translation>
    </message>
    <message>
        <source>No current cards</source>
        <translation>Brak bieżących kart</translation>
    </message>
    <message>
        <source>Upload immediately</source>
        <translation>Prześlij natychmiast</translation>
    </message>
    <message>
        <source>Validation</source>
        <translation>Walidacja</translation>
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
        <translation>Usuń element</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Połącz</translation>
    </message>
    <message>
        <source>Open file location</source>
        <translation>Otwórz lokalizację pliku</translation>
    </message>
    <message>
        <source>Remove from list</source>
        <translation>Usuń z listy</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this item?</source>
        <translation>Czy na pewno chcesz usunąć ten element?</translation>
    </message>
    <message>
        <source>%1 (will be created)</source>
        <translation>%1 (do utworzenia)</translation>
    </message>
    <message>
        <source>Connection name: %1</source>
        <translation>Nazwa połączenia: %1</translation>
    </message>
    <message>
        <source>Database: %1</source>
        <translation>Baza danych: %1</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>Usuń %1</translation>
    </message>
    <message>
        <source>Connect to %1</source>
        <translation>Połącz z %1</translation>
    </message>
    <message>
        <source>Local database</source>
        <translation>Lokalna baza danych</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ReconnectDialog</name>
    <message>
        <source>Reconnecting...</source>
        <translation>Ponowne łączenie...</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Ponowne łączenie</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>sarvik::client::RecycleDialog</name>
    <message>
        <source>Recycle cards</source>
        <translation>Odzyskiwanie kart</translation>
    </message>
    <message>
        <source>Cards to recycle</source>
        <translation>Karty do odzyskania</translation>
    </message>
    <message>
        <source>Upload immediately</source>
        <translation>Prześlij natychmiast</translation>
    </message>
    <message>
        <source>Deactivate guests</source>
        <translation>Dezaktywuj gości</translation>
    </message>
    <message>
        <source>Read cards to recycle</source>
        <translation>Odczytaj karty do odzyskania</translation>
    </message>
    <message>
        <source>Card owner</source>
        <translation>Właściciel karty</translation>
    </message>
    <message>
        <source>No owner</source>
        <translation>Brak właściciela</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numer</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Rodzaj</translation>
    </message>
    <message>
        <source>No kind</source>
        <translation>Brak rodzaju</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Funkcja</translation>
    </message>
    <message>
        <source>No function</source>
        <translation>Brak funkcji</translation>
    </message>
    <message>
        <source>Valid to</source>
        <translation>Ważna do</translation>
    </message>
    <message>
        <source>Operations</source>
        <translation>Operacje</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Cannot recycle card</source>
        <translation>Nie można odzyskać karty</translation>
    </message>
    <message>
        <source>This card is unknown.</source>
        <translation>Ta karta jest nieznana.</translation>
    </message>
    <message>
        <source>Can&apos;t recycle card</source>
        <translation>Nie można odzyskać karty</translation>
    </message>
    <message>
        <source>This card is not a guest card or temporary card!</source>
        <translation>Ta karta nie jest kartą gościa ani kartą tymczasową!</translation>
    </message>
    <message>
        <source>Card already recycled</source>
        <translation>Karta została już odzyskana</translation>
    </message>
    <message>
        <source>This card has already been recycled recently.</source>
        <translation>Ta karta została już niedawno odzyskana.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ReportColumnsProvider</name>
    <message>
        <source>Columns</source>
        <translation>Kolumny</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ReportColumnsProviderCalendarCells</name>
    <message>
        <source>Cell data</source>
        <translation>Dane komórek</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ReportColumnsProviderCalendarDetails</name>
    <message>
        <source>Detailed data</source>
        <translation>Dane szczegółowe</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ReportDayOffStatusProvider</name>
    <message>
        <source>Day off status</source>
        <translation>Status nieobecności</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Wszystkie</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ReportDayOffTypeProvider</name>
    <message>
        <source>Day off type</source>
        <translation>Typ nieobecności</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Wszystkie</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ReportDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Saved reports</source>
        <translation>Zapisane raporty</translation>
    </message>
    <message>
        <source>Report types</source>
        <translation>Typy raportów</translation>
    </message>
    <message>
        <source>Report parameters</source>
        <translation>Parametry raportu</translation>
    </message>
    <message>
        <source>Export format</source>
        <translation>Format eksportu</translation>
    </message>
    <message>
        <source>Save report</source>
        <translation>Zapisz raport</translation>
    </message>
    <message>
        <source>To save a report, press the &quot;new&quot; button on the left toolbar.</source>
        <translation>Aby zapisać raport, naciśnij przycisk „nowy” na lewym pasku narzędzi.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksportuj</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>(Unsaved report)</source>
        <translation>(Niezapisany raport)</translation>
    </message>
    <message>
        <source>And %1 more...</source>
        <translation>I %1 więcej...</translation>
    </message>
    <message>
        <source>This report name is already in use:</source>
        <translation>Ta nazwa raportu jest już używana:</translation>
    </message>
    <message>
        <source>These report names are already in use:</source>
        <translation>Te nazwy raportów są już używane:</translation>
    </message>
    <message>
        <source>Invalid report name</source>
        <translation>Nieprawidłowa nazwa raportu</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Unable to open the selected file. Try another location or file.</source>
        <translation>Nie można otworzyć wybranego pliku. Spróbuj innej lokalizacji lub pliku.</translation>
    </message>
    <message>
        <source>Export: %1</source>
        <translation>Eksport: %1</translation>
    </message>
    <message>
        <source>Use the folder icon to open the exported file</source>
        <translation>Użyj ikony folderu, aby otworzyć wyeksportowany plik</translation>
    </message>
    <message>
        <source>The task did not finish properly, please try again!</source>
        <translation>Zadanie nie zakończyło się poprawnie, spróbuj ponownie!</translation>
    </message>
    <message>
        <source>Report is being generated.</source>
        <translation>Raport jest generowany.</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nowy</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Przywróć</translation>
    </message>
    <message>
        <source>The selected report cannot be deleted</source>
        <translation>Nie można usunąć wybranego raportu</translation>
    </message>
    <message>
        <source>No full access to the selected report</source>
        <translation>Brak pełnego dostępu do wybranego raportu</translation>
    </message>
    <message>
        <source>The selected report is used in an automated report</source>
        <translation>Wybrany raport jest używany w raporcie automatycznym</translation>
    </message>
    <message>
        <source>The selected report cannot be reverted</source>
        <translation>Nie można przywrócić wybranego raportu</translation>
    </message>
    <message>
        <source>Newly created reports cannot be reverted</source>
        <translation>Nowo utworzonych raportów nie można przywrócić</translation>
    </message>
    <message>
        <source>The selected report has no changes</source>
        <translation>Wybrany raport nie ma zmian</translation>
    </message>
    <message>
        <source>New report</source>
        <translation>Nowy raport</translation>
    </message>
    <message>
        <source>Delete saved report</source>
        <translation>Usuń zapisany raport</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected report?</source>
        <translation>Czy na pewno chcesz usunąć wybrany raport?</translation>
    </message>
    <message>
        <source>Missing original state</source>
        <translation>Brak stanu pierwotnego</translation>
    </message>
    <message>
        <source>The original state for this report cannot be found.</source>
        <translation>Nie można znaleźć pierwotnego stanu tego raportu.</translation>
    </message>
    <message>
        <source>Report name is already being used</source>
        <translation>Nazwa raportu jest już używana</translation>
    </message>
    <message>
        <source>The saved report must have a name between 1 and 100 characters.</source>
        <translation>Nazwa zapisanego raportu musi mieć od 1 do 100 znaków.</translation>
    </message>
    <message>
        <source>%1 has</source>
        <translation>%1 nie ma</translation>
    </message>
    <message>
        <source>%1 and %2 more operators have</source>
        <translation>%1 i %2 innych operatorów nie ma</translation>
    </message>
    <message>
        <source>This operator</source>
        <translation>Ten operator</translation>
    </message>
    <message>
        <source>These operators</source>
        <translation>Ci operatorzy</translation>
    </message>
    <message>
        <source>Different access levels</source>
        <translation>Różne poziomy dostępu</translation>
    </message>
    <message>
        <source>%1 no access to one or more users in the selected time interval. %2  will be able to see the saved report, but will not be able to see the worktime data in the time intervals without access. Do you wish to continue?</source>
        <translation>%1 dostępu do jednego lub więcej użytkowników w wybranym okresie. %2 zobaczy zapisany raport, ale nie zobaczy danych czasu pracy w okresach bez dostępu. Czy chcesz kontynuować?</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Raport</translation>
    </message>
    <message>
        <source>This report cannot be shown: no report window is installed for it.</source>
        <translation>Tego raportu nie można wyświetlić: nie zainstalowano dla niego okna raportu.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ReportDocumentCountProvider</name>
    <message>
        <source>Number of documents</source>
        <translation>Liczba dokumentów</translation>
    </message>
    <message>
        <source>This combo box specifies the number of documents to be exported.&lt;br/&gt;&lt;b&gt;Multiple documents:&lt;/b&gt; Every report is in an individual file.&lt;br/&gt;&lt;b&gt;Singe tabbed document:&lt;/b&gt; The reports are contained in a single file, on different tabs.&lt;br/&gt;&lt;b&gt;Single merged document:&lt;/b&gt; The reports are contained in a single file, on a single tab.&lt;br/&gt;</source>
        <translation>Ta lista określa liczbę eksportowanych dokumentów.&lt;br/&gt;&lt;b&gt;Wiele dokumentów:&lt;/b&gt; każdy raport w osobnym pliku.&lt;br/&gt;&lt;b&gt;Jeden dokument z kartami:&lt;/b&gt; raporty w jednym pliku, na osobnych kartach.&lt;br/&gt;&lt;b&gt;Jeden scalony dokument:&lt;/b&gt; raporty w jednym pliku, na jednej karcie.&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Multiple documents</source>
        <translation>Wiele dokumentów</translation>
    </message>
    <message>
        <source>Single tabbed document</source>
        <translation>Jeden dokument z kartami</translation>
    </message>
    <message>
        <source>Single merged document</source>
        <translation>Jeden scalony dokument</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ReportLanguageProvider</name>
    <message>
        <source>Language</source>
        <translation>Język</translation>
    </message>
    <message>
        <source>(Current language)</source>
        <translation>(Bieżący język)</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Angielski</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Węgierski</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ReportTimeSelector</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Selected period</source>
        <translation>Wybrany okres</translation>
    </message>
    <message>
        <source>Relative period</source>
        <translation>Okres względny</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Okres</translation>
    </message>
    <message>
        <source>Specific period</source>
        <translation>Określony okres</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Dzień</translation>
    </message>
    <message>
        <source>First day</source>
        <translation>Pierwszy dzień</translation>
    </message>
    <message>
        <source>Last day</source>
        <translation>Ostatni dzień</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Początek</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Koniec</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ReportUserIdentifierProvider</name>
    <message>
        <source>User identifier</source>
        <translation>Identyfikator użytkownika</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>ID użytkownika</translation>
    </message>
    <message>
        <source>Employee number</source>
        <translation>Numer pracownika</translation>
    </message>
    <message>
        <source>Tax number</source>
        <translation>Numer podatkowy</translation>
    </message>
    <message>
        <source>External ID</source>
        <translation>Identyfikator zewnętrzny</translation>
    </message>
</context>
<context>
    <name>sarvik::client::RevertButton</name>
    <message>
        <source>Revert changes</source>
        <translation>Cofnij zmiany</translation>
    </message>
</context>
<context>
    <name>sarvik::client::RoundingWidget</name>
    <message>
        <source>Rounding unit</source>
        <translation>Jednostka zaokrąglania</translation>
    </message>
    <message>
        <source>rounding</source>
        <translation>zaokrąglanie</translation>
    </message>
    <message>
        <source>Rounding</source>
        <translation>Zaokrąglanie</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SMTPSettingsDialog</name>
    <message>
        <source>SMTP settings</source>
        <translation>Ustawienia SMTP</translation>
    </message>
    <message>
        <source>SMTP server</source>
        <translation>Serwer SMTP</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>Szyfrowanie</translation>
    </message>
    <message>
        <source>Certificate check</source>
        <translation>Sprawdzanie certyfikatu</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Nazwa użytkownika</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message>
        <source>Sender address</source>
        <translation>Adres nadawcy</translation>
    </message>
    <message>
        <source>Sender name</source>
        <translation>Nazwa nadawcy</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Testuj połączenie</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Brak</translation>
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
        <translation>Ścisłe</translation>
    </message>
    <message>
        <source>Allow self-signed certificates</source>
        <translation>Zezwalaj na certyfikaty z podpisem własnym</translation>
    </message>
    <message>
        <source>Ignore all certificate errors</source>
        <translation>Ignoruj wszystkie błędy certyfikatów</translation>
    </message>
    <message>
        <source>Unchanged</source>
        <translation>Bez zmian</translation>
    </message>
    <message>
        <source>Tries the saved settings.</source>
        <translation>Sprawdza zapisane ustawienia.</translation>
    </message>
    <message>
        <source>The SMTP server is not valid.</source>
        <translation>Serwer SMTP jest nieprawidłowy.</translation>
    </message>
    <message>
        <source>The sender address is not valid.</source>
        <translation>Adres nadawcy jest nieprawidłowy.</translation>
    </message>
    <message>
        <source>The mail settings cannot be changed here.</source>
        <translation>Ustawień poczty nie można tu zmienić.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Nieznany błąd</translation>
    </message>
    <message>
        <source>The connection to the mail server works.</source>
        <translation>Połączenie z serwerem poczty działa.</translation>
    </message>
    <message>
        <source>The connection to the mail server failed: %1</source>
        <translation>Połączenie z serwerem poczty nie powiodło się: %1</translation>
    </message>
    <message>
        <source>The SMTP password must be typed again for another server or user name.</source>
        <translation>Dla innego serwera lub nazwy użytkownika hasło SMTP trzeba wpisać ponownie.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SarvikApplication</name>
    <message>
        <source>No database selected</source>
        <translation>Nie wybrano bazy danych</translation>
    </message>
    <message>
        <source>The application is not installed correctly. Please reinstall.</source>
        <translation>Aplikacja nie jest poprawnie zainstalowana. Zainstaluj ją ponownie.</translation>
    </message>
    <message>
        <source>Software is installed in user scope. Please restart with administrator privileges for one time to synchronize settings.</source>
        <translation>Oprogramowanie jest zainstalowane w zakresie użytkownika. Uruchom je ponownie jeden raz z uprawnieniami administratora, aby zsynchronizować ustawienia.</translation>
    </message>
    <message>
        <source>Unknown database initialization error</source>
        <translation>Nieznany błąd inicjalizacji bazy danych</translation>
    </message>
    <message>
        <source>Installation error</source>
        <translation>Błąd instalacji</translation>
    </message>
    <message>
        <source>Database connection error</source>
        <translation>Błąd połączenia z bazą danych</translation>
    </message>
    <message>
        <source>Error during connecting to database: </source>
        <translation>Błąd podczas łączenia z bazą danych: </translation>
    </message>
</context>
<context>
    <name>sarvik::client::SavePathWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Output settings</source>
        <translation>Ustawienia wyjścia</translation>
    </message>
    <message>
        <source>E-mail only. Please provide file path to save.</source>
        <translation>Tylko e-mail. Podaj ścieżkę pliku, aby zapisać.</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>Zmienne</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Przeglądaj</translation>
    </message>
    <message>
        <source>No distingushing factor in the filename. 
The report filename will be the same every time. Consider using variables, for better readability.</source>
        <translation>Nazwa pliku nie zawiera elementu wyróżniającego. 
Nazwa pliku raportu będzie za każdym razem taka sama. Dla czytelności rozważ użycie zmiennych.</translation>
    </message>
    <message>
        <source>Path check pending</source>
        <translation>Sprawdzanie ścieżki w toku</translation>
    </message>
    <message>
        <source>Path validity:</source>
        <translation>Poprawność ścieżki:</translation>
    </message>
    <message>
        <source>Missing variables</source>
        <translation>Brakujące zmienne</translation>
    </message>
    <message>
        <source>Path validity</source>
        <translation>Poprawność ścieżki</translation>
    </message>
    <message>
        <source>These will be replaced in the filename with the actual values.</source>
        <translation>Zostaną one zastąpione w nazwie pliku rzeczywistymi wartościami.</translation>
    </message>
    <message>
        <source>Select save location</source>
        <translation>Wybierz miejsce zapisu</translation>
    </message>
    <message>
        <source>No save path provided.
The automated reports are not going to be saved.</source>
        <translation>Nie podano ścieżki zapisu.
Automatyczne raporty nie zostaną zapisane.</translation>
    </message>
    <message>
        <source>The path could not be checked.</source>
        <translation>Nie udało się sprawdzić ścieżki.</translation>
    </message>
    <message>
        <source>The current path is available for saving.
%1</source>
        <translation>Bieżąca ścieżka jest dostępna do zapisu.
%1</translation>
    </message>
    <message>
        <source>The current path is not accessible. 
Please provide an existing path, or a location that the application can access and write.
%1</source>
        <translation>Bieżąca ścieżka jest niedostępna. 
Podaj istniejącą ścieżkę lub lokalizację, do której aplikacja ma dostęp i może zapisywać.
%1</translation>
    </message>
    <message>
        <source>Compressed file (.zip)</source>
        <translation>Plik skompresowany (.zip)</translation>
    </message>
    <message>
        <source>Non-empty reports only</source>
        <translation>Tylko niepuste raporty</translation>
    </message>
    <message>
        <source>Overwrite if exists</source>
        <translation>Zastąp, jeśli istnieje</translation>
    </message>
    <message>
        <source>Create cache entry</source>
        <translation>Utwórz wpis pamięci podręcznej</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SaveReportWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Pin to Dashboard</source>
        <translation>Przypnij do pulpitu</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Prywatny</translation>
    </message>
    <message>
        <source>Operator groups</source>
        <translation>Grupy operatorów</translation>
    </message>
    <message>
        <source>The restriction will only apply to operators with &quot;Restricted&quot; privilege to the worktime report submenu.</source>
        <translation>Ograniczenie dotyczy tylko operatorów z uprawnieniem „Ograniczony” do podmenu raportów czasu pracy.</translation>
    </message>
    <message>
        <source>Operators with &quot;No access&quot; privilege won&apos;t be able to see the report export.</source>
        <translation>Operatorzy z uprawnieniem „Brak dostępu” nie zobaczą eksportu raportu.</translation>
    </message>
    <message>
        <source>Operators with &quot;Full&quot; privilege will always be able to see the report export.</source>
        <translation>Operatorzy z uprawnieniem „Pełny” zawsze zobaczą eksport raportu.</translation>
    </message>
    <message>
        <source>(Private)</source>
        <translation>(Prywatny)</translation>
    </message>
    <message>
        <source>(All)</source>
        <translation>(Wszystkie)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SavedFilterSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Pin to Dashboard</source>
        <translation>Przypnij do pulpitu</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Prywatny</translation>
    </message>
    <message>
        <source>Operator groups</source>
        <translation>Grupy operatorów</translation>
    </message>
    <message>
        <source>(Private)</source>
        <translation>(Prywatny)</translation>
    </message>
    <message>
        <source>(All)</source>
        <translation>(Wszystkie)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ScheduleEditor</name>
    <message>
        <source>Days</source>
        <translation>Dni</translation>
    </message>
    <message>
        <source>Add timeline</source>
        <translation>Dodaj oś czasu</translation>
    </message>
    <message>
        <source>Clone</source>
        <translation>Klonuj</translation>
    </message>
    <message>
        <source>Time ranges</source>
        <translation>Przedziały czasu</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Interval is not valid.</source>
        <translation>Okres jest nieprawidłowy.</translation>
    </message>
    <message>
        <source>Invalid time value entered!</source>
        <translation>Wprowadzono nieprawidłową wartość czasu!</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Timeline deletion</source>
        <translation>Usuwanie osi czasu</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this timeline?</source>
        <translation>Czy na pewno chcesz usunąć tę oś czasu?</translation>
    </message>
    <message>
        <source>Invalid time range</source>
        <translation>Nieprawidłowy przedział czasu</translation>
    </message>
    <message>
        <source>Start time must be less than end time</source>
        <translation>Godzina rozpoczęcia musi być wcześniejsza niż godzina zakończenia</translation>
    </message>
    <message>
        <source>Start time must be less than end time.</source>
        <translation>Godzina rozpoczęcia musi być wcześniejsza niż godzina zakończenia.</translation>
    </message>
    <message>
        <source>Too many time ranges</source>
        <translation>Zbyt wiele przedziałów czasu</translation>
    </message>
    <message>
        <source>This time range cannot be added, because it splits an other range. Please remove some ranges and try again.</source>
        <translation>Nie można dodać tego przedziału czasu, ponieważ dzieli on inny przedział. Usuń niektóre przedziały i spróbuj ponownie.</translation>
    </message>
    <message>
        <source>Conflicting timelines</source>
        <translation>Kolidujące osie czasu</translation>
    </message>
    <message>
        <source>Day selection for timelines must not intersect!</source>
        <translation>Dni wybrane dla osi czasu nie mogą się pokrywać!</translation>
    </message>
    <message>
        <source>Empty timelines</source>
        <translation>Puste osie czasu</translation>
    </message>
    <message>
        <source>Unassigned timelines</source>
        <translation>Nieprzypisane osie czasu</translation>
    </message>
    <message>
        <source>There are non-empty timelines without weekdays assigned, so those timelines will not make any difference. Continue?</source>
        <translation>Istnieją niepuste osie czasu bez przypisanych dni tygodnia, więc nie będą one miały żadnego wpływu. Kontynuować?</translation>
    </message>
    <message>
        <source>Invalid timelines</source>
        <translation>Nieprawidłowe osie czasu</translation>
    </message>
    <message>
        <source>There are invalid timelines.</source>
        <translation>Istnieją nieprawidłowe osie czasu.</translation>
    </message>
    <message>
        <source>No timelines defined</source>
        <translation>Nie zdefiniowano osi czasu</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ScheduleEditorWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Starting point</source>
        <translation>Punkt początkowy</translation>
    </message>
    <message>
        <source>Last day of month</source>
        <translation>Ostatni dzień miesiąca</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Częstotliwość</translation>
    </message>
    <message>
        <source>Frequency unit</source>
        <translation>Jednostka częstotliwości</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nigdy</translation>
    </message>
    <message>
        <source>Next sending %1 %2</source>
        <translation>Następna wysyłka: %1 %2</translation>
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
        <translation>Prześlij zdjęcie</translation>
    </message>
    <message>
        <source>Take a photo</source>
        <translation>Zrób zdjęcie</translation>
    </message>
    <message>
        <source>Remove photo</source>
        <translation>Usuń zdjęcie</translation>
    </message>
    <message>
        <source>Capture image</source>
        <translation>Przechwyć obraz</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SettingsFinderWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Find a page</source>
        <translation>Znajdź stronę</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SettingsPage</name>
    <message>
        <source>Controller password</source>
        <translation>Hasło kontrolerów</translation>
    </message>
    <message>
        <source>Sync time</source>
        <translation>Synchronizuj czas</translation>
    </message>
    <message>
        <source>SMTP settings</source>
        <translation>Ustawienia SMTP</translation>
    </message>
    <message>
        <source>Benchmark settings</source>
        <translation>Ustawienia testów wydajności</translation>
    </message>
    <message>
        <source>Benchmark test</source>
        <translation>Test wydajności</translation>
    </message>
    <message>
        <source>Stress test</source>
        <translation>Test obciążeniowy</translation>
    </message>
    <message>
        <source>Benchmark page load</source>
        <translation>Pomiar ładowania stron</translation>
    </message>
    <message>
        <source>Benchmark tab load</source>
        <translation>Pomiar ładowania kart</translation>
    </message>
    <message>
        <source>Benchmark dialog load</source>
        <translation>Pomiar ładowania okien</translation>
    </message>
    <message>
        <source>Benchmark report exeution</source>
        <translation>Pomiar wykonania raportów</translation>
    </message>
    <message>
        <source>Password synchronization</source>
        <translation>Synchronizacja hasła</translation>
    </message>
    <message>
        <source>Time synchronization</source>
        <translation>Synchronizacja czasu</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SinglePageFormatProvider</name>
    <message>
        <source>Is single page</source>
        <translation>Na jednej stronie</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SnapshotViewerWidget</name>
    <message>
        <source>Snapshots</source>
        <translation>Zdjęcia</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Zdjęcie</translation>
    </message>
    <message>
        <source>This event has no snapshot to show.</source>
        <translation>To zdarzenie nie ma zdjęcia do pokazania.</translation>
    </message>
    <message>
        <source>Snapshot %1</source>
        <translation>Zdjęcie %1</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Wczytywanie...</translation>
    </message>
    <message>
        <source>The snapshot could not be shown.</source>
        <translation>Nie można wyświetlić zdjęcia.</translation>
    </message>
    <message>
        <source>The snapshot could not be loaded.</source>
        <translation>Nie można wczytać zdjęcia.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SoftwareUpgradePage</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Software upgrade</source>
        <translation>Aktualizacja oprogramowania</translation>
    </message>
    <message>
        <source>Important</source>
        <translation>Ważne</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Server-client version mismatch. &lt;span style=&quot; font-weight:600;&quot;&gt;It is strongly recommended&lt;/span&gt; to use server and clients with the &lt;span style=&quot; font-weight:600;&quot;&gt;same version number&lt;/span&gt;. The following version information is related to the server.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Wersje serwera i klienta są różne. &lt;span style=&quot; font-weight:600;&quot;&gt;Zdecydowanie zaleca się&lt;/span&gt; używanie serwera i klientów o &lt;span style=&quot; font-weight:600;&quot;&gt;tym samym numerze wersji&lt;/span&gt;. Poniższe informacje o wersji dotyczą serwera.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Version information</source>
        <translation>Informacje o wersji</translation>
    </message>
    <message>
        <source>You are using the latest available version.</source>
        <translation>Używasz najnowszej dostępnej wersji.</translation>
    </message>
    <message>
        <source>New version available.</source>
        <translation>Dostępna jest nowa wersja.</translation>
    </message>
    <message>
        <source>Current installed version:</source>
        <translation>Obecnie zainstalowana wersja:</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Latest available version:</source>
        <translation>Najnowsza dostępna wersja:</translation>
    </message>
    <message>
        <source>Latest release date:</source>
        <translation>Data najnowszego wydania:</translation>
    </message>
    <message>
        <source>Upgrade information</source>
        <translation>Informacje o aktualizacji</translation>
    </message>
    <message>
        <source>You can upgrade to the latest version using the Maintenance tool found in the root of the installation directory.</source>
        <translation>Do najnowszej wersji można zaktualizować za pomocą narzędzia konserwacji znajdującego się w katalogu głównym instalacji.</translation>
    </message>
    <message>
        <source>You can upgrade your client to the latest version using the Maintenance tool found in the root of the installation directory. To upgrade your server pull the latest image version from the Sarvik Docker registry.</source>
        <translation>Klienta można zaktualizować do najnowszej wersji za pomocą narzędzia konserwacji znajdującego się w katalogu głównym instalacji. Aby zaktualizować serwer, pobierz najnowszą wersję obrazu z rejestru Docker Sarvik.</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;The upgrade contains new controller firmwares. Usually &lt;span style=&quot; font-weight:600;&quot;&gt;only the installer&lt;/span&gt; can upgrade the devices&apos; firmware. If upgrading to the new version, &lt;span style=&quot; font-weight:600;&quot;&gt;data synchronization &lt;/span&gt;with controllers &lt;span style=&quot; font-weight:600;&quot;&gt;will be disabled&lt;/span&gt; until the firmware is also upgraded.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Aktualizacja zawiera nowe oprogramowanie sprzętowe kontrolerów. Zwykle &lt;span style=&quot; font-weight:600;&quot;&gt;tylko instalator&lt;/span&gt; może aktualizować oprogramowanie urządzeń. Po aktualizacji do nowej wersji &lt;span style=&quot; font-weight:600;&quot;&gt;synchronizacja danych &lt;/span&gt;z kontrolerami &lt;span style=&quot; font-weight:600;&quot;&gt;będzie wyłączona&lt;/span&gt;, dopóki oprogramowanie sprzętowe również nie zostanie zaktualizowane.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;The upgrade contains new terminal firmwares. Usually &lt;span style=&quot; font-weight:600;&quot;&gt;only the installer&lt;/span&gt; can upgrade the devices&apos; firmware. If upgrading to the new version, &lt;span style=&quot; font-weight:600;&quot;&gt;data synchronization &lt;/span&gt;with terminals &lt;span style=&quot; font-weight:600;&quot;&gt;will be disabled&lt;/span&gt; until the firmware is also upgraded.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Aktualizacja zawiera nowe oprogramowanie sprzętowe terminali. Zwykle &lt;span style=&quot; font-weight:600;&quot;&gt;tylko instalator&lt;/span&gt; może aktualizować oprogramowanie urządzeń. Po aktualizacji do nowej wersji &lt;span style=&quot; font-weight:600;&quot;&gt;synchronizacja danych &lt;/span&gt;z terminalami &lt;span style=&quot; font-weight:600;&quot;&gt;będzie wyłączona&lt;/span&gt;, dopóki oprogramowanie sprzętowe również nie zostanie zaktualizowane.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;This upgrade affects the &lt;span style=&quot; font-weight:600;&quot;&gt;worktime management&lt;/span&gt;. It is strongly recommended to apply this patch in &lt;span style=&quot; font-weight:600;&quot;&gt;a less busy period&lt;/span&gt;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Ta aktualizacja dotyczy &lt;span style=&quot; font-weight:600;&quot;&gt;ewidencji czasu pracy&lt;/span&gt;. Zdecydowanie zaleca się zainstalowanie jej w &lt;span style=&quot; font-weight:600;&quot;&gt;okresie mniejszego obciążenia&lt;/span&gt;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Versions</source>
        <translation>Wersje</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>Informacje o wydaniu</translation>
    </message>
    <message>
        <source>This update contains a new controller firmware.</source>
        <translation>Ta aktualizacja zawiera nowe oprogramowanie sprzętowe kontrolera.</translation>
    </message>
    <message>
        <source>This update contains a new terminal firmware.</source>
        <translation>Ta aktualizacja zawiera nowe oprogramowanie sprzętowe terminala.</translation>
    </message>
    <message>
        <source>This update affects the worktime management.</source>
        <translation>Ta aktualizacja dotyczy ewidencji czasu pracy.</translation>
    </message>
    <message>
        <source>No information available</source>
        <translation>Brak dostępnych informacji</translation>
    </message>
    <message>
        <source>%1 (server), %2 (client)</source>
        <translation>%1 (serwer), %2 (klient)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SpecialCardsDialog</name>
    <message>
        <source>Special cards</source>
        <translation>Karty specjalne</translation>
    </message>
    <message>
        <source>New card</source>
        <translation>Nowa karta</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Disaster plan</source>
        <translation>Plan awaryjny</translation>
    </message>
    <message>
        <source>Upload immediately</source>
        <translation>Prześlij natychmiast</translation>
    </message>
    <message>
        <source>Card number</source>
        <translation>Numer karty</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Funkcja</translation>
    </message>
    <message>
        <source>Card state</source>
        <translation>Stan karty</translation>
    </message>
    <message>
        <source>No state</source>
        <translation>Brak stanu</translation>
    </message>
    <message>
        <source>Operations</source>
        <translation>Operacje</translation>
    </message>
    <message>
        <source>Attention!&lt;ul&gt;&lt;li&gt;The emergency card can always open every door. It must be used with caution and stored in a protected place. &lt;br/&gt;The emergency card is not assigned to a specific person.&lt;/li&gt;&lt;li&gt;The disaster card changes the operation modes of the doors according to the selected disaster plan. &lt;br/&gt;The doors remain in their operating modes until a higher priority disaster plan overrides them, or the disaster plan is cancelled in the software. &lt;br/&gt;The disaster card is not assigned to a specific person.&lt;/li&gt;&lt;ul/&gt;</source>
        <translation>Uwaga!&lt;ul&gt;&lt;li&gt;Karta awaryjna zawsze otwiera wszystkie drzwi. Należy jej używać z rozwagą i przechowywać ją w chronionym miejscu. &lt;br/&gt;Karta awaryjna nie jest przypisana do konkretnej osoby.&lt;/li&gt;&lt;li&gt;Karta planu awaryjnego zmienia tryby pracy drzwi zgodnie z wybranym planem awaryjnym. &lt;br/&gt;Drzwi pozostają w tych trybach pracy, dopóki nie zastąpi ich plan awaryjny o wyższym priorytecie lub plan awaryjny nie zostanie anulowany w programie. &lt;br/&gt;Karta planu awaryjnego nie jest przypisana do konkretnej osoby.&lt;/li&gt;&lt;ul/&gt;</translation>
    </message>
    <message>
        <source>Read-only: you may view the special cards but not change them.</source>
        <translation>Tylko do odczytu: możesz przeglądać karty specjalne, ale nie możesz ich zmieniać.</translation>
    </message>
    <message>
        <source>Take out of service</source>
        <translation>Wycofaj z użytku</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>Card will be deleted. Are you sure you want to continue?</source>
        <translation>Karta zostanie usunięta. Czy na pewno chcesz kontynuować?</translation>
    </message>
</context>
<context>
    <name>sarvik::client::StressTestDialog</name>
    <message>
        <source>Guest stress test</source>
        <translation>Test obciążeniowy gości</translation>
    </message>
    <message>
        <source>Run test</source>
        <translation>Uruchom test</translation>
    </message>
    <message>
        <source>Guests to create:</source>
        <translation>Gości do utworzenia:</translation>
    </message>
    <message>
        <source>Create cards</source>
        <translation>Utwórz karty</translation>
    </message>
    <message>
        <source>Upload configuration</source>
        <translation>Konfiguracja przesyłania</translation>
    </message>
    <message>
        <source>Delete guests after creating</source>
        <translation>Usuń gości po utworzeniu</translation>
    </message>
    <message>
        <source>Event stress test</source>
        <translation>Test obciążeniowy zdarzeń</translation>
    </message>
    <message>
        <source>ACU</source>
        <translation>Kontroler</translation>
    </message>
    <message>
        <source>Event test mode</source>
        <translation>Tryb testu zdarzeń</translation>
    </message>
    <message>
        <source>Event count</source>
        <translation>Liczba zdarzeń</translation>
    </message>
    <message>
        <source>Event push mode</source>
        <translation>Tryb wysyłania zdarzeń</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Guest stress test finished</source>
        <translation>Test obciążeniowy gości zakończony</translation>
    </message>
    <message>
        <source>Guest stress test failed</source>
        <translation>Test obciążeniowy gości nie powiódł się</translation>
    </message>
    <message>
        <source>Guest stress test in progress</source>
        <translation>Trwa test obciążeniowy gości</translation>
    </message>
    <message>
        <source>Event stress test finished</source>
        <translation>Test obciążeniowy zdarzeń zakończony</translation>
    </message>
    <message>
        <source>Event stress test failed</source>
        <translation>Test obciążeniowy zdarzeń nie powiódł się</translation>
    </message>
    <message>
        <source>Event stress test in progress</source>
        <translation>Trwa test obciążeniowy zdarzeń</translation>
    </message>
    <message>
        <source>Don&apos;t upload</source>
        <translation>Nie przesyłaj</translation>
    </message>
    <message>
        <source>Upload when finished</source>
        <translation>Prześlij po zakończeniu</translation>
    </message>
    <message>
        <source>Upload by steps</source>
        <translation>Przesyłaj krokami</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Wył.</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>Ciągły</translation>
    </message>
    <message>
        <source>One shot</source>
        <translation>Jednorazowy</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normalny</translation>
    </message>
    <message>
        <source>Burst</source>
        <translation>Seria</translation>
    </message>
    <message>
        <source>Reverse burst</source>
        <translation>Odwrócona seria</translation>
    </message>
    <message>
        <source>Test is already in progress</source>
        <translation>Test już trwa</translation>
    </message>
    <message>
        <source>This test is already in progress, cannot be executed again.</source>
        <translation>Ten test już trwa, nie można go uruchomić ponownie.</translation>
    </message>
    <message>
        <source>Executing test</source>
        <translation>Wykonywanie testu</translation>
    </message>
    <message>
        <source>This test results in permanent changes in the database. Do you wish to continue?</source>
        <translation>Ten test spowoduje trwałe zmiany w bazie danych. Czy chcesz kontynuować?</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SummaryTableProxyModel</name>
    <message>
        <source>SUM</source>
        <translation>SUMA</translation>
    </message>
</context>
<context>
    <name>sarvik::client::SystemDefaultsTab</name>
    <message>
        <source>Interface settings</source>
        <translation>Ustawienia interfejsu</translation>
    </message>
    <message>
        <source>Default card format</source>
        <translation>Domyślny format karty</translation>
    </message>
    <message>
        <source>Enforce card format</source>
        <translation>Wymuś format karty</translation>
    </message>
    <message>
        <source>Name display format</source>
        <translation>Format wyświetlania nazwisk</translation>
    </message>
    <message>
        <source>Communication settings</source>
        <translation>Ustawienia komunikacji</translation>
    </message>
    <message>
        <source>Controller/Terminal IP pool from</source>
        <translation>Pula IP kontrolerów/terminali od</translation>
    </message>
    <message>
        <source>IP pool from</source>
        <translation>Pula IP od</translation>
    </message>
    <message>
        <source>Controller/Terminal IP pool to</source>
        <translation>Pula IP kontrolerów/terminali do</translation>
    </message>
    <message>
        <source>IP pool to</source>
        <translation>Pula IP do</translation>
    </message>
    <message>
        <source>Controller/Terminal Netmask</source>
        <translation>Maska sieci kontrolerów/terminali</translation>
    </message>
    <message>
        <source>Netmask</source>
        <translation>Maska sieci</translation>
    </message>
    <message>
        <source>Controller/Terminal gateway</source>
        <translation>Brama kontrolerów/terminali</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Brama</translation>
    </message>
    <message>
        <source>Controller UDP port</source>
        <translation>Port UDP kontrolera</translation>
    </message>
    <message>
        <source>Server UDP port (controller)</source>
        <translation>Port UDP serwera (kontroler)</translation>
    </message>
    <message>
        <source>Terminal UDP port</source>
        <translation>Port UDP terminala</translation>
    </message>
    <message>
        <source>Server UDP port (terminal)</source>
        <translation>Port UDP serwera (terminal)</translation>
    </message>
    <message>
        <source>Server TCP port</source>
        <translation>Port TCP serwera</translation>
    </message>
    <message>
        <source>Listening sockets</source>
        <translation>Nasłuchujące gniazda</translation>
    </message>
    <message>
        <source>Sarvik server settings</source>
        <translation>Ustawienia serwera Sarvik</translation>
    </message>
    <message>
        <source>Enable password cracking protection</source>
        <translation>Włącz ochronę przed łamaniem haseł</translation>
    </message>
    <message>
        <source>System defaults</source>
        <translation>Ustawienia domyślne systemu</translation>
    </message>
    <message>
        <source>Controller IP pool from</source>
        <translation>Pula IP kontrolerów od</translation>
    </message>
    <message>
        <source>Controller IP pool to</source>
        <translation>Pula IP kontrolerów do</translation>
    </message>
    <message>
        <source>Controller Netmask</source>
        <translation>Maska sieci kontrolerów</translation>
    </message>
    <message>
        <source>Controller gateway</source>
        <translation>Brama kontrolerów</translation>
    </message>
    <message>
        <source>This display format will be used throughout the software.</source>
        <translation>Ten format wyświetlania będzie używany w całym programie.</translation>
    </message>
    <message>
        <source>Controller IP addresses will be automatically assigned from this pool.</source>
        <translation>Adresy IP kontrolerów będą automatycznie przydzielane z tej puli.</translation>
    </message>
    <message>
        <source>Open this port on the firewall to communicate remotely.</source>
        <translation>Otwórz ten port w zaporze, aby komunikować się zdalnie.</translation>
    </message>
    <message>
        <source>Enable to protect your system against bruteforce type attack.</source>
        <translation>Włącz, aby chronić system przed atakiem siłowym.</translation>
    </message>
    <message>
        <source>Administrators and Users with too many login attempts in a short period of time will receive 1 hour long ban.</source>
        <translation>Administratorzy i użytkownicy ze zbyt wieloma próbami logowania w krótkim czasie otrzymają godzinną blokadę.</translation>
    </message>
    <message>
        <source>Disabling will lift the ban from the affected users.</source>
        <translation>Wyłączenie zniesie blokadę z tych użytkowników.</translation>
    </message>
    <message>
        <source>There are errors with the device communication sockets. Communication with controllers or terminals may fail.</source>
        <translation>Wystąpiły błędy gniazd komunikacji z urządzeniami. Komunikacja z kontrolerami lub terminalami może się nie powieść.</translation>
    </message>
    <message>
        <source>Netmask must be a valid Netmask</source>
        <translation>Maska sieci musi być prawidłową maską</translation>
    </message>
    <message>
        <source>IP pool from must be a valid IPv4 address</source>
        <translation>Początek puli IP musi być prawidłowym adresem IPv4</translation>
    </message>
    <message>
        <source>IP pool to must be a valid IPv4 address</source>
        <translation>Koniec puli IP musi być prawidłowym adresem IPv4</translation>
    </message>
    <message>
        <source>Gateway must be a valid IPv4 address</source>
        <translation>Brama musi być prawidłowym adresem IPv4</translation>
    </message>
    <message>
        <source>Invalid Controller UDP port number</source>
        <translation>Nieprawidłowy numer portu UDP kontrolera</translation>
    </message>
    <message>
        <source>Invalid Server TCP port number</source>
        <translation>Nieprawidłowy numer portu TCP serwera</translation>
    </message>
    <message>
        <source>Invalid Server UDP port number for controllers</source>
        <translation>Nieprawidłowy numer portu UDP serwera dla kontrolerów</translation>
    </message>
    <message>
        <source>Invalid Terminal UDP port number</source>
        <translation>Nieprawidłowy numer portu UDP terminala</translation>
    </message>
    <message>
        <source>Invalid Server UDP port number for terminals</source>
        <translation>Nieprawidłowy numer portu UDP serwera dla terminali</translation>
    </message>
    <message>
        <source>IP pool contains no valid IP addresses</source>
        <translation>Pula IP nie zawiera prawidłowych adresów IP</translation>
    </message>
    <message>
        <source>IP address pool and subnet mask mismatch</source>
        <translation>Pula adresów IP nie pasuje do maski podsieci</translation>
    </message>
    <message>
        <source>IP address and gateway mask mismatch</source>
        <translation>Adres IP i brama nie pasują do maski</translation>
    </message>
    <message>
        <source>Server UDP ports cannot be the same for controller and terminal</source>
        <translation>Porty UDP serwera dla kontrolerów i terminali nie mogą być takie same</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Kontroler</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TabPageBase</name>
    <message>
        <source>Several tabs have validation errors.</source>
        <translation>Na kilku zakładkach występują błędy walidacji.</translation>
    </message>
    <message>
        <source>Close tab</source>
        <translation>Zamknij zakładkę</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Niezapisane zmiany</translation>
    </message>
    <message>
        <source>There are unsaved changes on tab &apos;%1&apos;. Would you like to save them before continuing?</source>
        <translation>Na zakładce „%1” istnieją niezapisane zmiany. Czy chcesz je zapisać przed kontynuowaniem?</translation>
    </message>
    <message>
        <source>Tabs</source>
        <translation>Karty</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TablePager</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>&lt; Previous page</source>
        <translation>&lt; Poprzednia strona</translation>
    </message>
    <message>
        <source>num</source>
        <translation>liczba</translation>
    </message>
    <message>
        <source>items</source>
        <translation>pozycji</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source> / page, displaying </source>
        <translation> / stronę, wyświetlane </translation>
    </message>
    <message>
        <source>from-to</source>
        <translation>od-do</translation>
    </message>
    <message>
        <source> on page </source>
        <translation> na stronie </translation>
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
        <translation>Bieżąca</translation>
    </message>
    <message>
        <source>n</source>
        <translation>n</translation>
    </message>
    <message>
        <source>Next page &gt;</source>
        <translation>Następna strona &gt;</translation>
    </message>
    <message numerus="yes">
        <source>%n item(s)</source>
        <translation>
            <numerusform>%n element</numerusform>
            <numerusform>%n elementy</numerusform>
            <numerusform>%n elementów</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::TaskProgressHolder</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Background tasks</source>
        <translation>Zadania w tle</translation>
    </message>
    <message>
        <source>Tasks in progress</source>
        <translation>Zadania w toku</translation>
    </message>
    <message>
        <source>These are background tasks.&lt;br/&gt;Background tasks, like exports, take time to finish. &lt;br/&gt;You can follow their progress here, and even cancel them, at will.</source>
        <translation>To są zadania w tle.&lt;br/&gt;Zadania w tle, takie jak eksporty, wymagają czasu. &lt;br/&gt;Tutaj możesz śledzić ich postęp, a nawet je anulować.</translation>
    </message>
    <message>
        <source>Dismiss all ended tasks</source>
        <translation>Odrzuć wszystkie zakończone zadania</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TaskProgressNotification</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Zadania</translation>
    </message>
    <message>
        <source>One running task</source>
        <translation>Jedno uruchomione zadanie</translation>
    </message>
    <message>
        <source>%1/%2 running tasks</source>
        <translation>Uruchomione zadania: %1/%2</translation>
    </message>
    <message>
        <source>One finished task</source>
        <translation>Jedno zakończone zadanie</translation>
    </message>
    <message>
        <source>%1 finished tasks</source>
        <translation>Zakończone zadania: %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TaskProgressWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Taskname</source>
        <translation>Nazwa zadania</translation>
    </message>
    <message>
        <source>in progress</source>
        <translation>w toku</translation>
    </message>
    <message>
        <source>information</source>
        <translation>informacja</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>W toku</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Zakończone</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Anulowane</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Niepowodzenie</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Odrzuć</translation>
    </message>
    <message>
        <source>Cancel task</source>
        <translation>Anuluj zadanie</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the task?</source>
        <translation>Czy na pewno chcesz anulować zadanie?</translation>
    </message>
    <message>
        <source>Task ended</source>
        <translation>Zadanie zakończone</translation>
    </message>
    <message>
        <source>The task has been ended in the meantime, therefore it cannot be canceled.</source>
        <translation>Zadanie zakończyło się w międzyczasie, dlatego nie można go anulować.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TempDatabasePage</name>
    <message>
        <source>Database connection</source>
        <translation>Połączenie z bazą danych</translation>
    </message>
    <message>
        <source>Database type:</source>
        <translation>Typ bazy danych:</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Connection name:</source>
        <translation>Nazwa połączenia:</translation>
    </message>
    <message>
        <source>Database:</source>
        <translation>Baza danych:</translation>
    </message>
    <message>
        <source>Regular backup is vital to prevent accidentally loss of data.</source>
        <translation>Regularne kopie zapasowe są niezbędne, aby zapobiec przypadkowej utracie danych.</translation>
    </message>
    <message>
        <source>To backup your database</source>
        <translation>Aby utworzyć kopię zapasową bazy danych</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;ol style=&quot;margin-top: 0px; margin-bottom: 0px; margin-left: 0px; margin-right: 0px; -qt-list-indent: 1;&quot;&gt;&lt;li style=&quot; margin-top:12px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Close the application.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Locate the database file.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Copy the file (with &apos;.db3&apos; extension) to your backup directory.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Restart the application.&lt;/li&gt;&lt;/ol&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;ol style=&quot;margin-top: 0px; margin-bottom: 0px; margin-left: 0px; margin-right: 0px; -qt-list-indent: 1;&quot;&gt;&lt;li style=&quot; margin-top:12px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Zamknij program.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Odszukaj plik bazy danych.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Skopiuj plik (z rozszerzeniem &apos;.db3&apos;) do katalogu kopii zapasowych.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Uruchom program ponownie.&lt;/li&gt;&lt;/ol&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;ol style=&quot;margin-top: 0px; margin-bottom: 0px; margin-left: 0px; margin-right: 0px; -qt-list-indent: 1;&quot;&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Use pg_dump application to create a backup from your database.&lt;/li&gt;&lt;/ol&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;ol style=&quot;margin-top: 0px; margin-bottom: 0px; margin-left: 0px; margin-right: 0px; -qt-list-indent: 1;&quot;&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Użyj programu pg_dump, aby utworzyć kopię zapasową bazy danych.&lt;/li&gt;&lt;/ol&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>To restore your database</source>
        <translation>Aby przywrócić bazę danych</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;ol style=&quot;margin-top: 0px; margin-bottom: 0px; margin-left: 0px; margin-right: 0px; -qt-list-indent: 1;&quot;&gt;&lt;li style=&quot; margin-top:12px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Copy the backup file to the directory, where you store your databases.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Log out of the application.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Click &apos;Change database&apos; and browse the file.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Log in (with credentials, that were valid when the backup was created).&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Reset and upload all your controllers to synchronize settings.&lt;/li&gt;&lt;/ol&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;ol style=&quot;margin-top: 0px; margin-bottom: 0px; margin-left: 0px; margin-right: 0px; -qt-list-indent: 1;&quot;&gt;&lt;li style=&quot; margin-top:12px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Skopiuj plik kopii zapasowej do katalogu, w którym przechowujesz bazy danych.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Wyloguj się z programu.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Kliknij &apos;Zmień bazę danych&apos; i wskaż plik.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Zaloguj się (danymi, które były ważne w chwili tworzenia kopii).&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Zresetuj i prześlij dane do wszystkich kontrolerów, aby zsynchronizować ustawienia.&lt;/li&gt;&lt;/ol&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;ol style=&quot;margin-top: 0px; margin-bottom: 0px; margin-left: 0px; margin-right: 0px; -qt-list-indent: 1;&quot;&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Log out of the application.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Use pg_restore application to restore your database from backup.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Log in (with credentials, that were valid when the backup was created).&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Reset and upload all your controllers to synchronize settings.&lt;/li&gt;&lt;/ol&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;ol style=&quot;margin-top: 0px; margin-bottom: 0px; margin-left: 0px; margin-right: 0px; -qt-list-indent: 1;&quot;&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Wyloguj się z programu.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Użyj programu pg_restore, aby przywrócić bazę danych z kopii.&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Zaloguj się (danymi, które były ważne w chwili tworzenia kopii).&lt;/li&gt;&lt;li style=&quot; margin-top:0px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Zresetuj i prześlij dane do wszystkich kontrolerów, aby zsynchronizować ustawienia.&lt;/li&gt;&lt;/ol&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Back up now...</source>
        <translation>Utwórz kopię teraz...</translation>
    </message>
    <message>
        <source>Restore into a new database...</source>
        <translation>Przywróć do nowej bazy danych...</translation>
    </message>
    <message>
        <source>New database name:</source>
        <translation>Nazwa nowej bazy danych:</translation>
    </message>
    <message>
        <source>For more details read the user manual in the Help menu.</source>
        <translation>Więcej szczegółów w podręczniku użytkownika w menu Pomoc.</translation>
    </message>
    <message>
        <source>Checking the backup tools...</source>
        <translation>Sprawdzanie narzędzi kopii zapasowej...</translation>
    </message>
    <message>
        <source>The backup tools could not be checked.</source>
        <translation>Nie można sprawdzić narzędzi kopii zapasowej.</translation>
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
        <translation>%2 (na serwerze: %1)</translation>
    </message>
    <message>
        <source>Backup and restore need full access to the database page.</source>
        <translation>Kopia zapasowa i przywracanie wymagają pełnego dostępu do strony bazy danych.</translation>
    </message>
    <message>
        <source>Only SQLite and PostgreSQL databases can be backed up here.</source>
        <translation>Tutaj można archiwizować tylko bazy SQLite i PostgreSQL.</translation>
    </message>
    <message>
        <source>PostgreSQL backup (*.backup)</source>
        <translation>Kopia zapasowa PostgreSQL (*.backup)</translation>
    </message>
    <message>
        <source>SQLite database (*.db3 *.sqlite)</source>
        <translation>Baza danych SQLite (*.db3 *.sqlite)</translation>
    </message>
    <message>
        <source>Back up database</source>
        <translation>Kopia zapasowa bazy danych</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Kopia zapasowa</translation>
    </message>
    <message>
        <source>The database was backed up to %1.</source>
        <translation>Utworzono kopię zapasową bazy danych: %1.</translation>
    </message>
    <message>
        <source>The database could not be backed up.</source>
        <translation>Nie można utworzyć kopii zapasowej bazy danych.</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Przywróć</translation>
    </message>
    <message>
        <source>Enter the name of the new database first.</source>
        <translation>Najpierw wpisz nazwę nowej bazy danych.</translation>
    </message>
    <message>
        <source>Restore database</source>
        <translation>Przywracanie bazy danych</translation>
    </message>
    <message>
        <source>Restore %1 into the new database %2? The database in use stays unchanged.</source>
        <translation>Przywrócić %1 do nowej bazy danych %2? Używana baza danych pozostanie bez zmian.</translation>
    </message>
    <message>
        <source>Restore %1 into a new database file? The database in use stays unchanged.</source>
        <translation>Przywrócić %1 do nowego pliku bazy danych? Używana baza danych pozostanie bez zmian.</translation>
    </message>
    <message>
        <source>The backup was restored into the new connection &quot;%1&quot; (%2). Log out and choose it to log in.</source>
        <translation>Kopię przywrócono do nowego połączenia „%1” (%2). Wyloguj się i wybierz je, aby się zalogować.</translation>
    </message>
    <message>
        <source>The backup could not be restored.</source>
        <translation>Nie można przywrócić kopii zapasowej.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TempHelpPage</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Sarvik manual</source>
        <translation>Podręcznik Sarvik</translation>
    </message>
    <message>
        <source>Click the button below to open Sarvik manual in your default PDF viewer.</source>
        <translation>Kliknij poniższy przycisk, aby otworzyć podręcznik Sarvik w domyślnej przeglądarce PDF.</translation>
    </message>
    <message>
        <source>Open Sarvik manual</source>
        <translation>Otwórz podręcznik Sarvik</translation>
    </message>
    <message>
        <source>Plugin manuals</source>
        <translation>Podręczniki wtyczek</translation>
    </message>
    <message>
        <source>&lt;p&gt;If the manual does not open, make sure that a PDF viewer is installed and set as the default application for PDF documents.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Jeśli podręcznik się nie otwiera, upewnij się, że zainstalowano przeglądarkę PDF i ustawiono ją jako domyślną aplikację dla dokumentów PDF.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>%1 manual</source>
        <translation>Podręcznik %1</translation>
    </message>
    <message>
        <source>Open %1 manual</source>
        <translation>Otwórz podręcznik %1</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Podręcznik</translation>
    </message>
    <message>
        <source>The manual could not be opened. Make sure that a PDF viewer is installed.</source>
        <translation>Nie udało się otworzyć podręcznika. Upewnij się, że zainstalowano przeglądarkę PDF.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TimeFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Od:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Początek</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Do:</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Koniec</translation>
    </message>
    <message>
        <source>Relative:</source>
        <translation>Względny:</translation>
    </message>
    <message>
        <source>Relative interval</source>
        <translation>Okres względny</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TimeProfileEditorDelegate</name>
    <message>
        <source>Time profile</source>
        <translation>Profil czasowy</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TimeProfilePage</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Details -</source>
        <translation>Szczegóły -</translation>
    </message>
    <message>
        <source>Select exactly one time profile to view the details</source>
        <translation>Wybierz dokładnie jeden profil czasowy, aby wyświetlić szczegóły</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nowy</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Clone</source>
        <translation>Klonuj</translation>
    </message>
    <message>
        <source>Not exactly one time profile selected</source>
        <translation>Nie wybrano dokładnie jednego profilu czasowego</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Wyświetl</translation>
    </message>
    <message>
        <source>The selected time profile is built in</source>
        <translation>Wybrany profil czasowy jest wbudowany</translation>
    </message>
    <message>
        <source>No time profile selected</source>
        <translation>Nie wybrano profilu czasowego</translation>
    </message>
    <message>
        <source>Every selected time profile is built in</source>
        <translation>Wszystkie wybrane profile czasowe są wbudowane</translation>
    </message>
    <message>
        <source>Selected time profile is built in</source>
        <translation>Wybrany profil czasowy jest wbudowany</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Szczegóły</translation>
    </message>
    <message>
        <source>Add new time profile</source>
        <translation>Dodaj nowy profil czasowy</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>Built-in profiles cannot be edited. Please refer to their preview for details.</source>
        <translation>Profili wbudowanych nie można edytować. Szczegóły można sprawdzić w ich podglądzie.</translation>
    </message>
    <message>
        <source>Built-in profiles cannot be inspected. Please refer to their preview for details.</source>
        <translation>Profili wbudowanych nie można przeglądać. Szczegóły można sprawdzić w ich podglądzie.</translation>
    </message>
    <message>
        <source>Edit time profile</source>
        <translation>Edytuj profil czasowy</translation>
    </message>
    <message>
        <source>Clone time profile</source>
        <translation>Klonuj profil czasowy</translation>
    </message>
    <message>
        <source>Delete time profiles</source>
        <translation>Usuń profile czasowe</translation>
    </message>
    <message>
        <source>The selected time profiles will be deleted. Continue?
(%1)</source>
        <translation>Wybrane profile czasowe zostaną usunięte. Kontynuować?
(%1)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TimeProfileRulesOverview</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Rules overview</source>
        <translation>Przegląd reguł</translation>
    </message>
    <message>
        <source>Access always granted</source>
        <translation>Dostęp zawsze przyznany</translation>
    </message>
    <message>
        <source>Granted if assigned to work / allow</source>
        <translation>Przyznany, jeśli przypisano do pracy / zezwól</translation>
    </message>
    <message>
        <source>Granted if assigned to work / deny</source>
        <translation>Przyznany, jeśli przypisano do pracy / odmów</translation>
    </message>
    <message>
        <source>Granted if not assigned to work / allow</source>
        <translation>Przyznany, jeśli nie przypisano do pracy / zezwól</translation>
    </message>
    <message>
        <source>Granted if not assigned to work / deny</source>
        <translation>Przyznany, jeśli nie przypisano do pracy / odmów</translation>
    </message>
    <message>
        <source>Access denied</source>
        <translation>Odmowa dostępu</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TimeRangeWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Godzina rozpoczęcia</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>Godzina zakończenia</translation>
    </message>
    <message>
        <source>Door mode</source>
        <translation>Tryb drzwi</translation>
    </message>
    <message>
        <source>Add time range</source>
        <translation>Dodaj przedział czasu</translation>
    </message>
    <message>
        <source>Remove time range</source>
        <translation>Usuń przedział czasu</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TimeSyncDialog</name>
    <message>
        <source>Discovery</source>
        <translation>Wykrywanie</translation>
    </message>
    <message>
        <source>Controllers and terminals</source>
        <translation>Kontrolery i terminale</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Numer seryjny</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Bezczynny</translation>
    </message>
    <message>
        <source>Sending time...</source>
        <translation>Wysyłanie czasu...</translation>
    </message>
    <message>
        <source>Time set</source>
        <translation>Czas ustawiony</translation>
    </message>
    <message>
        <source>Failed: Timeout</source>
        <translation>Niepowodzenie: przekroczony czas</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Unable to set the devices&apos; time.</source>
        <translation>Nie można ustawić czasu urządzeń.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TimeWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>Tekst</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ToolBarOverflow</name>
    <message>
        <source>More tools</source>
        <translation>Więcej narzędzi</translation>
    </message>
    <message>
        <source>The tools that do not fit in the bar</source>
        <translation>Narzędzia, które nie mieszczą się na pasku</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TutorialDashboardWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Previous step</source>
        <translation>Poprzedni krok</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Current step</source>
        <translation>Bieżący krok</translation>
    </message>
    <message>
        <source>Next step</source>
        <translation>Następny krok</translation>
    </message>
    <message>
        <source>Tick</source>
        <translation>Ptaszek</translation>
    </message>
    <message>
        <source>Basic configuration finished</source>
        <translation>Podstawowa konfiguracja zakończona</translation>
    </message>
    <message>
        <source>First steps</source>
        <translation>Pierwsze kroki</translation>
    </message>
</context>
<context>
    <name>sarvik::client::TutorialStepWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>System settings</source>
        <translation>Ustawienia systemu</translation>
    </message>
    <message>
        <source>Controller
configuration</source>
        <translation>Konfiguracja
kontrolerów</translation>
    </message>
    <message>
        <source>Doors and maps</source>
        <translation>Drzwi i mapy</translation>
    </message>
    <message>
        <source>Access groups</source>
        <translation>Grupy dostępu</translation>
    </message>
    <message>
        <source>Users and
 departments</source>
        <translation>Użytkownicy
 i działy</translation>
    </message>
    <message>
        <source>Access zones</source>
        <translation>Strefy dostępu</translation>
    </message>
    <message>
        <source>Time profiles</source>
        <translation>Profile czasowe</translation>
    </message>
    <message>
        <source>Access privileges</source>
        <translation>Uprawnienia dostępu</translation>
    </message>
    <message>
        <source>Check access map</source>
        <translation>Sprawdź mapę dostępu</translation>
    </message>
    <message>
        <source>Your operator group may not open this page.</source>
        <translation>Twoja grupa operatorów nie może otworzyć tej strony.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UIComponentBase</name>
    <message>
        <source>Please wait...</source>
        <translation>Proszę czekać...</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UploadDashboardWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Affected controllers</source>
        <translation>Powiązane kontrolery</translation>
    </message>
    <message>
        <source>Scheduled upload</source>
        <translation>Zaplanowane wysyłanie</translation>
    </message>
    <message>
        <source>Pending uploads</source>
        <translation>Oczekujące wysyłania</translation>
    </message>
    <message>
        <source>No upload scheduled</source>
        <translation>Brak zaplanowanego wysyłania</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UploadDashboardWidgetModel</name>
    <message>
        <source>Controller: %1</source>
        <translation>Kontroler: %1</translation>
    </message>
    <message>
        <source>Access group: %1</source>
        <translation>Grupa dostępu: %1</translation>
    </message>
    <message>
        <source>Card: %1</source>
        <translation>Karta: %1</translation>
    </message>
    <message>
        <source>Door profile: %1</source>
        <translation>Profil drzwi: %1</translation>
    </message>
    <message>
        <source>Time profile: %1</source>
        <translation>Profil czasowy: %1</translation>
    </message>
    <message>
        <source>User: %1</source>
        <translation>Użytkownik: %1</translation>
    </message>
    <message>
        <source>Masterlock configuration</source>
        <translation>Konfiguracja blokady głównej</translation>
    </message>
    <message>
        <source>Parking configuration</source>
        <translation>Konfiguracja parkingu</translation>
    </message>
    <message>
        <source>Anti-passback configuration</source>
        <translation>Konfiguracja anti-passback</translation>
    </message>
    <message>
        <source>Headcount limit configuration</source>
        <translation>Konfiguracja limitu osób</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Inny</translation>
    </message>
    <message>
        <source>Updated</source>
        <translation>Zaktualizowano</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Utworzono</translation>
    </message>
    <message>
        <source>Removed</source>
        <translation>Usunięto</translation>
    </message>
    <message>
        <source>Restored</source>
        <translation>Przywrócono</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Kontroler</translation>
    </message>
    <message>
        <source>Uploaded type</source>
        <translation>Typ wysyłanych danych</translation>
    </message>
    <message>
        <source>Change type</source>
        <translation>Typ zmiany</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UploadDelayedDialog</name>
    <message>
        <source>Upload Delayed</source>
        <translation>Wysyłanie opóźnione</translation>
    </message>
    <message>
        <source>Upload at:</source>
        <translation>Wyślij o:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Current Settings:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Bieżące ustawienia:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Cancel the scheduled upload</source>
        <translation>Anuluj zaplanowane wysyłanie</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Uwaga!</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;The uploaded settings at the upload given date-time may not be the current ones. &lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;It will always upload the latest settings!&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Ustawienia wysłane w podanym terminie mogą różnić się od obecnych. &lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Zawsze wysyłane są najnowsze ustawienia!&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>The chosen upload time has passed. Choose a later one.</source>
        <translation>Wybrany czas wysyłania już minął. Wybierz późniejszy.</translation>
    </message>
    <message>
        <source>Cannot cancel the scheduled upload</source>
        <translation>Nie można anulować zaplanowanego wysyłania</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UploadDialog</name>
    <message>
        <source>Monitor uploads</source>
        <translation>Monitoruj wysyłanie</translation>
    </message>
    <message>
        <source>Uploads of the controllers</source>
        <translation>Wysyłanie do kontrolerów</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Numer seryjny</translation>
    </message>
    <message>
        <source>Upload in queue, waiting...</source>
        <translation>Wysyłanie w kolejce, oczekiwanie...</translation>
    </message>
    <message>
        <source>Cancel all</source>
        <translation>Anuluj wszystko</translation>
    </message>
    <message>
        <source>Cancel upload</source>
        <translation>Anuluj wysyłanie</translation>
    </message>
    <message>
        <source>Upload cancellation may cause inconsistency in data. Are you sure you want to cancel the process?</source>
        <translation>Anulowanie wysyłania może spowodować niespójność danych. Czy na pewno chcesz przerwać ten proces?</translation>
    </message>
    <message>
        <source>Upload in progress</source>
        <translation>Wysyłanie w toku</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Anulowanie...</translation>
    </message>
    <message>
        <source>Upload canceled</source>
        <translation>Wysyłanie anulowane</translation>
    </message>
    <message>
        <source>Cancel failed: %1</source>
        <translation>Anulowanie nie powiodło się: %1</translation>
    </message>
    <message>
        <source>Cannot cancel the uploads</source>
        <translation>Nie można anulować wysyłania</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UploadHistoryPage</name>
    <message>
        <source>Upload log</source>
        <translation>Dziennik wysyłania</translation>
    </message>
    <message>
        <source>Hide filters</source>
        <translation>Ukryj filtry</translation>
    </message>
    <message>
        <source>Export with current filters</source>
        <translation>Eksportuj z bieżącymi filtrami</translation>
    </message>
    <message>
        <source>Reset filters</source>
        <translation>Resetuj filtry</translation>
    </message>
    <message>
        <source>Save filters</source>
        <translation>Zapisz filtry</translation>
    </message>
    <message>
        <source>Load filters</source>
        <translation>Wczytaj filtry</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Od:</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Od</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Do:</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Relative:</source>
        <translation>Względny:</translation>
    </message>
    <message>
        <source>Relative range</source>
        <translation>Zakres względny</translation>
    </message>
    <message>
        <source>Transaction started</source>
        <translation>Rozpoczęcie transakcji</translation>
    </message>
    <message>
        <source>Transaction finished</source>
        <translation>Zakończenie transakcji</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Kontroler</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Metoda</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stan</translation>
    </message>
    <message>
        <source>[Deleted] </source>
        <translation>[Usunięty] </translation>
    </message>
    <message>
        <source>Upload method</source>
        <translation>Metoda wysyłania</translation>
    </message>
    <message>
        <source>View changes</source>
        <translation>Pokaż zmiany</translation>
    </message>
    <message>
        <source>No entry selected</source>
        <translation>Nie wybrano wpisu</translation>
    </message>
    <message>
        <source>Upload transaction details</source>
        <translation>Szczegóły transakcji wysyłania</translation>
    </message>
    <message numerus="yes">
        <source>%n transaction(s)</source>
        <translation>
            <numerusform>%n transakcja</numerusform>
            <numerusform>%n transakcje</numerusform>
            <numerusform>%n transakcji</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::UploadPage</name>
    <message>
        <source>Privileges</source>
        <translation>Uprawnienia</translation>
    </message>
    <message>
        <source>Access group</source>
        <translation>Grupa dostępu</translation>
    </message>
    <message>
        <source>Multicard group</source>
        <translation>Grupa wielu kart</translation>
    </message>
    <message>
        <source>Manager group</source>
        <translation>Grupa kierowników</translation>
    </message>
    <message>
        <source>Random checking settings</source>
        <translation>Ustawienia losowej kontroli</translation>
    </message>
    <message>
        <source>Anti-passback settings</source>
        <translation>Ustawienia anti-passback</translation>
    </message>
    <message>
        <source>Headcount limit settings</source>
        <translation>Ustawienia limitu osób</translation>
    </message>
    <message>
        <source>Validity</source>
        <translation>Ważność</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Masterlock privileges</source>
        <translation>Uprawnienia blokady głównej</translation>
    </message>
    <message>
        <source>Fingerprints</source>
        <translation>Odciski palców</translation>
    </message>
    <message>
        <source>Card type</source>
        <translation>Typ karty</translation>
    </message>
    <message>
        <source>Network settings</source>
        <translation>Ustawienia sieci</translation>
    </message>
    <message>
        <source>Basic settings</source>
        <translation>Ustawienia podstawowe</translation>
    </message>
    <message>
        <source>Door configuration</source>
        <translation>Konfiguracja drzwi</translation>
    </message>
    <message>
        <source>Alert settings</source>
        <translation>Ustawienia alarmów</translation>
    </message>
    <message>
        <source>Keyboard settings</source>
        <translation>Ustawienia klawiatury</translation>
    </message>
    <message>
        <source>AUX I/O settings</source>
        <translation>Ustawienia AUX I/O</translation>
    </message>
    <message>
        <source>Bruteforce protection</source>
        <translation>Ochrona przed atakiem siłowym</translation>
    </message>
    <message>
        <source>Power supply settings</source>
        <translation>Ustawienia zasilania</translation>
    </message>
    <message>
        <source>Interlock configuration</source>
        <translation>Konfiguracja śluzy</translation>
    </message>
    <message>
        <source>Do not disturb</source>
        <translation>Nie przeszkadzać</translation>
    </message>
    <message>
        <source>Multicard access</source>
        <translation>Dostęp wieloma kartami</translation>
    </message>
    <message>
        <source>Random checking configuration</source>
        <translation>Konfiguracja losowej kontroli</translation>
    </message>
    <message>
        <source>Access zones</source>
        <translation>Strefy dostępu</translation>
    </message>
    <message>
        <source>Disaster plans</source>
        <translation>Plany awaryjne</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalendarz</translation>
    </message>
    <message>
        <source>Activity codes</source>
        <translation>Kody aktywności</translation>
    </message>
    <message>
        <source>Controllers</source>
        <translation>Kontrolery</translation>
    </message>
    <message>
        <source>Pending Changes</source>
        <translation>Oczekujące zmiany</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Wyślij</translation>
    </message>
    <message>
        <source>Upload all</source>
        <translation>Wyślij wszystko</translation>
    </message>
    <message>
        <source>Monitor uploads</source>
        <translation>Monitoruj wysyłanie</translation>
    </message>
    <message>
        <source>No controller selected</source>
        <translation>Nie wybrano kontrolera</translation>
    </message>
    <message>
        <source>Selection contains a controller which is updating</source>
        <translation>Wybór zawiera kontroler, który jest aktualizowany</translation>
    </message>
    <message>
        <source>Nothing to upload</source>
        <translation>Nic do wysłania</translation>
    </message>
    <message>
        <source>No pending change found, nothing to upload.</source>
        <translation>Nie znaleziono oczekujących zmian, nic do wysłania.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Nieznany błąd</translation>
    </message>
    <message>
        <source>Unknown error occurred during upload.</source>
        <translation>Podczas wysyłania wystąpił nieznany błąd.</translation>
    </message>
    <message>
        <source>%1 is currently under upload.</source>
        <translation>%1 jest obecnie w trakcie wysyłania.</translation>
    </message>
    <message>
        <source>Time profiles to upload</source>
        <translation>Profile czasowe do wysłania</translation>
    </message>
    <message>
        <source>Time profiles to remove</source>
        <translation>Profile czasowe do usunięcia</translation>
    </message>
    <message>
        <source>Door profiles to upload</source>
        <translation>Profile drzwi do wysłania</translation>
    </message>
    <message>
        <source>Door profiles to remove</source>
        <translation>Profile drzwi do usunięcia</translation>
    </message>
    <message>
        <source>Users to upload (%1)</source>
        <translation>Użytkownicy do wysłania (%1)</translation>
    </message>
    <message>
        <source>Users to remove (%1)</source>
        <translation>Użytkownicy do usunięcia (%1)</translation>
    </message>
    <message>
        <source>Cards to upload (%1)</source>
        <translation>Karty do wysłania (%1)</translation>
    </message>
    <message>
        <source>Cards to remove (%1)</source>
        <translation>Karty do usunięcia (%1)</translation>
    </message>
    <message>
        <source>Cards to invalidate (%1)</source>
        <translation>Karty do unieważnienia (%1)</translation>
    </message>
    <message>
        <source>%1 more</source>
        <translation>jeszcze %1</translation>
    </message>
    <message>
        <source>Access groups to upload (%1)</source>
        <translation>Grupy dostępu do wysłania (%1)</translation>
    </message>
    <message>
        <source>Access groups to remove (%1)</source>
        <translation>Grupy dostępu do usunięcia (%1)</translation>
    </message>
    <message>
        <source>Controller settings</source>
        <translation>Ustawienia kontrolera</translation>
    </message>
    <message>
        <source>Anti-passback configuration</source>
        <translation>Konfiguracja anti-passback</translation>
    </message>
    <message>
        <source>Global anti-passback configuration</source>
        <translation>Globalna konfiguracja anti-passback</translation>
    </message>
    <message>
        <source>Masterlock configuration</source>
        <translation>Konfiguracja blokady głównej</translation>
    </message>
    <message>
        <source>Global masterlock configuration</source>
        <translation>Globalna konfiguracja blokady głównej</translation>
    </message>
    <message>
        <source>Headcount limit configuration</source>
        <translation>Konfiguracja limitu osób</translation>
    </message>
    <message>
        <source>Global headcount limit configuration</source>
        <translation>Globalna konfiguracja limitu osób</translation>
    </message>
    <message>
        <source>Parking configuration</source>
        <translation>Konfiguracja parkingu</translation>
    </message>
    <message>
        <source>Global parking configuration</source>
        <translation>Globalna konfiguracja parkingu</translation>
    </message>
    <message>
        <source>Show all</source>
        <translation>Pokaż wszystko</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UploadTransactionDialog</name>
    <message>
        <source>Upload transaction details</source>
        <translation>Szczegóły transakcji wysyłania</translation>
    </message>
    <message>
        <source>Changes of the upload transaction</source>
        <translation>Zmiany transakcji wysyłania</translation>
    </message>
    <message>
        <source>The upload transaction or its controller could not be found.</source>
        <translation>Nie znaleziono transakcji wysyłania ani jej kontrolera.</translation>
    </message>
    <message>
        <source>Not yet started</source>
        <translation>Jeszcze nie rozpoczęto</translation>
    </message>
    <message>
        <source>Started at %1</source>
        <translation>Rozpoczęto: %1</translation>
    </message>
    <message>
        <source>Not yet finished</source>
        <translation>Jeszcze nie zakończono</translation>
    </message>
    <message>
        <source>Finished at %1</source>
        <translation>Zakończono: %1</translation>
    </message>
    <message>
        <source>Successful</source>
        <translation>Udane</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation>Stan: %1</translation>
    </message>
    <message>
        <source>Controller: %1 (%2)</source>
        <translation>Kontroler: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UploadTransactionModel</name>
    <message>
        <source>Added</source>
        <translation>Dodano</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Zmieniono</translation>
    </message>
    <message>
        <source>Removed</source>
        <translation>Usunięto</translation>
    </message>
    <message>
        <source>Restored</source>
        <translation>Przywrócono</translation>
    </message>
    <message>
        <source>Successful</source>
        <translation>Udane</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Nieudane</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Zmiana</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Identyfikator</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parametr</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Akcja</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stan</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UserActivitiesModel</name>
    <message>
        <source>Now</source>
        <translation>Teraz</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategoria</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>Aktywność</translation>
    </message>
    <message>
        <source>Reader</source>
        <translation>Czytnik</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UserCard</name>
    <message>
        <source>[No access group]</source>
        <translation>[Brak grupy dostępu]</translation>
    </message>
    <message>
        <source>[No department]</source>
        <translation>[Brak działu]</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Zdjęcie</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UserCardIcon</name>
    <message>
        <source>User card</source>
        <translation>Karta użytkownika</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UserDatasheet</name>
    <message>
        <source>Basic Info</source>
        <translation>Dane podstawowe</translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation>Nieaktywny</translation>
    </message>
    <message>
        <source>Edit user</source>
        <translation>Edytuj użytkownika</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Imię</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Nazwisko</translation>
    </message>
    <message>
        <source>Displayed name</source>
        <translation>Wyświetlana nazwa</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Dział</translation>
    </message>
    <message>
        <source>Job title</source>
        <translation>Stanowisko</translation>
    </message>
    <message>
        <source>Access group</source>
        <translation>Grupa dostępu</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Numer telefonu</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>Identyfikator użytkownika</translation>
    </message>
    <message>
        <source>Departments responsibe for</source>
        <translation>Działy, za które odpowiada</translation>
    </message>
    <message>
        <source>Handicapped</source>
        <translation>Niepełnosprawny</translation>
    </message>
    <message>
        <source>Validity</source>
        <translation>Ważność</translation>
    </message>
    <message>
        <source>Additional info</source>
        <translation>Dodatkowe informacje</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>Płeć</translation>
    </message>
    <message>
        <source>Date of birth</source>
        <translation>Data urodzenia</translation>
    </message>
    <message>
        <source>ID number</source>
        <translation>Numer dowodu osobistego</translation>
    </message>
    <message>
        <source>Employee number</source>
        <translation>Numer pracownika</translation>
    </message>
    <message>
        <source>FEOR</source>
        <translation>FEOR</translation>
    </message>
    <message>
        <source>Qualifications</source>
        <translation>Kwalifikacje</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Lokalizacja</translation>
    </message>
    <message>
        <source>Office/Room number</source>
        <translation>Biuro/numer pokoju</translation>
    </message>
    <message>
        <source>Nationality</source>
        <translation>Obywatelstwo</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adres</translation>
    </message>
    <message>
        <source>Tax number</source>
        <translation>Numer identyfikacji podatkowej</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>Karty</translation>
    </message>
    <message>
        <source>Special rights</source>
        <translation>Uprawnienia specjalne</translation>
    </message>
    <message>
        <source>Last events</source>
        <translation>Ostatnie zdarzenia</translation>
    </message>
    <message>
        <source>Show on event list</source>
        <translation>Pokaż na liście zdarzeń</translation>
    </message>
    <message>
        <source>Privileges</source>
        <translation>Uprawnienia</translation>
    </message>
    <message>
        <source>Change priviliges</source>
        <translation>Zmień uprawnienia</translation>
    </message>
    <message>
        <source>No user was given for the user datasheet.</source>
        <translation>Nie podano użytkownika dla karty użytkownika.</translation>
    </message>
    <message>
        <source>User datasheet</source>
        <translation>Karta użytkownika</translation>
    </message>
    <message>
        <source>%1 - User datasheet%2</source>
        <translation>%1 - Karta użytkownika%2</translation>
    </message>
    <message>
        <source> - Deleted</source>
        <translation> - Usunięty</translation>
    </message>
    <message>
        <source>The user no longer exists.</source>
        <translation>Użytkownik już nie istnieje.</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numer</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Brak</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Funkcja</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Time profile</source>
        <translation>Profil czasowy</translation>
    </message>
    <message>
        <source>Grantor</source>
        <translation>Nadający</translation>
    </message>
    <message>
        <source>Granted on</source>
        <translation>Data nadania</translation>
    </message>
    <message>
        <source>Card history</source>
        <translation>Historia kart</translation>
    </message>
    <message>
        <source>undefined</source>
        <translation>nieokreślony</translation>
    </message>
    <message>
        <source>Unassigned</source>
        <translation>Brak przypisania</translation>
    </message>
    <message>
        <source>visitor type</source>
        <translation>typ gościa</translation>
    </message>
    <message>
        <source>Basic info (Visitor)</source>
        <translation>Dane podstawowe (gość)</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Zdjęcie</translation>
    </message>
    <message>
        <source>Manager of %1</source>
        <translation>Zarządca: %1</translation>
    </message>
    <message>
        <source>Anti-passback exception - %1</source>
        <translation>Wyjątek anti-passback - %1</translation>
    </message>
    <message>
        <source>Anti-passback group exception - %1</source>
        <translation>Grupowy wyjątek anti-passback - %1</translation>
    </message>
    <message>
        <source>Multicard exception group - %1</source>
        <translation>Grupowy wyjątek wielu kart - %1</translation>
    </message>
    <message>
        <source>Multicard exception - %1</source>
        <translation>Wyjątek wielu kart - %1</translation>
    </message>
    <message>
        <source>Random checking exception group - %1</source>
        <translation>Grupowy wyjątek kontroli losowej - %1</translation>
    </message>
    <message>
        <source>Random checking exception - %1</source>
        <translation>Wyjątek kontroli losowej - %1</translation>
    </message>
    <message>
        <source>Open the page of %1</source>
        <translation>Otwórz stronę: %1</translation>
    </message>
    <message>
        <source>The page could not be opened: %1</source>
        <translation>Nie można otworzyć strony: %1</translation>
    </message>
    <message>
        <source>Change privileges</source>
        <translation>Zmień uprawnienia</translation>
    </message>
    <message>
        <source>The user datasheet could not be reloaded; it is reloaded at the next change.</source>
        <translation>Nie udało się przeładować karty użytkownika; zostanie przeładowana przy następnej zmianie.</translation>
    </message>
    <message>
        <source>Masterlock master - %1</source>
        <translation>Master blokady masterlock - %1</translation>
    </message>
    <message>
        <source>Headcount limit exception - %1</source>
        <translation>Wyjątek limitu liczby osób - %1</translation>
    </message>
    <message>
        <source>Headcount access group limitation - %1</source>
        <translation>Ograniczenie liczby osób grupy dostępu - %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UserFlagActions</name>
    <message>
        <source>Deactivation of users</source>
        <translation>Dezaktywacja użytkowników</translation>
    </message>
    <message>
        <source>Are you sure you want to deactivate the selected users? Their location will be reset.</source>
        <translation>Czy na pewno dezaktywować wybranych użytkowników? Ich lokalizacja zostanie wyzerowana.</translation>
    </message>
    <message>
        <source>Activation of users</source>
        <translation>Aktywacja użytkowników</translation>
    </message>
    <message>
        <source>Highlighting of users</source>
        <translation>Wyróżnianie użytkowników</translation>
    </message>
    <message>
        <source>The selected users could not be changed.</source>
        <translation>Nie można zmienić wybranych użytkowników.</translation>
    </message>
    <message>
        <source>Cancel highlighting</source>
        <translation>Anuluj wyróżnienie</translation>
    </message>
    <message>
        <source>Highlight user</source>
        <translation>Wyróżnij użytkownika</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Dezaktywuj</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Aktywuj</translation>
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
        <translation>Nigdy</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>(outside)</source>
        <translation>(na zewnątrz)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UserSelector</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Selected user</source>
        <translation>Wybrany użytkownik</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Nazwa użytkownika</translation>
    </message>
    <message>
        <source>Show department tree</source>
        <translation>Pokaż drzewo działów</translation>
    </message>
    <message>
        <source>Departments and users</source>
        <translation>Działy i użytkownicy</translation>
    </message>
    <message>
        <source>No user to select</source>
        <translation>Brak użytkownika do wybrania</translation>
    </message>
    <message>
        <source>Please select another interval for execution</source>
        <translation>Wybierz inny okres wykonania</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UsersAndDepartmentsPage</name>
    <message>
        <source>Members</source>
        <translation>Członkowie</translation>
    </message>
    <message>
        <source>Hide filters</source>
        <translation>Ukryj filtry</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>Reset filters</source>
        <translation>Resetuj filtry</translation>
    </message>
    <message>
        <source>Save filters</source>
        <translation>Zapisz filtry</translation>
    </message>
    <message>
        <source>Load filters</source>
        <translation>Wczytaj filtry</translation>
    </message>
    <message>
        <source>Users and departments</source>
        <translation>Użytkownicy i działy</translation>
    </message>
    <message>
        <source>Create users first</source>
        <translation>Najpierw utwórz użytkowników</translation>
    </message>
    <message>
        <source>Not exactly one user selected</source>
        <translation>Nie wybrano dokładnie jednego użytkownika</translation>
    </message>
    <message>
        <source>Editor is open</source>
        <translation>Edytor jest otwarty</translation>
    </message>
    <message>
        <source>No users selected</source>
        <translation>Nie wybrano użytkowników</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Import photos</source>
        <translation>Import zdjęć</translation>
    </message>
    <message>
        <source>New user</source>
        <translation>Nowy użytkownik</translation>
    </message>
    <message>
        <source>Edit user</source>
        <translation>Edytuj użytkownika</translation>
    </message>
    <message>
        <source>Mark user deleted</source>
        <translation>Oznacz użytkownika jako usuniętego</translation>
    </message>
    <message>
        <source>Editor is not open</source>
        <translation>Edytor nie jest otwarty</translation>
    </message>
    <message>
        <source>User datasheet</source>
        <translation>Karta użytkownika</translation>
    </message>
    <message>
        <source>Assign cards</source>
        <translation>Przypisz karty</translation>
    </message>
    <message>
        <source>Card history</source>
        <translation>Historia kart</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Aktywuj</translation>
    </message>
    <message>
        <source>Highlight user</source>
        <translation>Wyróżnij użytkownika</translation>
    </message>
    <message>
        <source>Department history</source>
        <translation>Historia działów</translation>
    </message>
    <message>
        <source>View user</source>
        <translation>Wyświetl użytkownika</translation>
    </message>
    <message>
        <source>Banned users</source>
        <translation>Zablokowani użytkownicy</translation>
    </message>
    <message>
        <source>Permanent deletion</source>
        <translation>Trwałe usuwanie</translation>
    </message>
    <message>
        <source>Edit department</source>
        <translation>Edytuj dział</translation>
    </message>
    <message>
        <source>Assign responsible users</source>
        <translation>Przypisz użytkowników odpowiedzialnych</translation>
    </message>
    <message>
        <source>Edit department history</source>
        <translation>Edytuj historię działów</translation>
    </message>
    <message>
        <source>%1 - User datasheet</source>
        <translation>%1 - Karta użytkownika</translation>
    </message>
    <message>
        <source>Mark users deleted</source>
        <translation>Oznacz użytkowników jako usuniętych</translation>
    </message>
    <message>
        <source>Do you want to mark %1 selected user(s) as deleted? Movement data will not be affected.</source>
        <translation>Czy oznaczyć %1 wybranych użytkowników jako usuniętych? Dane o przejściach pozostaną bez zmian.</translation>
    </message>
    <message>
        <source>%1 users (%2 inactive)</source>
        <translation>%1 użytkowników (%2 nieaktywnych)</translation>
    </message>
    <message>
        <source>Permanently delete users</source>
        <translation>Trwałe usuwanie użytkowników</translation>
    </message>
    <message>
        <source>Password protection banned users</source>
        <translation>Użytkownicy zablokowani przez ochronę hasła</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UsersEditAccess</name>
    <message>
        <source>Read-only: you may view the users and departments but not change them.</source>
        <translation>Tylko do odczytu: możesz przeglądać użytkowników i działy, ale nie możesz ich zmieniać.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UsersImportExport</name>
    <message>
        <source>Can&apos;t find the end of the document</source>
        <translation>Nie można znaleźć końca dokumentu</translation>
    </message>
    <message>
        <source>There are duplicated numbers in the Id column</source>
        <translation>W kolumnie Id występują powtórzone numery</translation>
    </message>
    <message>
        <source>Tried to import a user with an e-mail address that is already used by another user.</source>
        <translation>Próbowano zaimportować użytkownika z adresem e-mail, którego używa już inny użytkownik.</translation>
    </message>
    <message>
        <source>There are duplicated external ids in the external id column</source>
        <translation>W kolumnie zewnętrznych identyfikatorów występują powtórzone identyfikatory</translation>
    </message>
    <message>
        <source>The first name or the last name column is duplicated!</source>
        <translation>Kolumna imienia lub nazwiska jest powtórzona!</translation>
    </message>
    <message>
        <source>There are more than one Id columns!</source>
        <translation>Istnieje więcej niż jedna kolumna Id!</translation>
    </message>
    <message>
        <source>The First name and Last name columns are mandatory</source>
        <translation>Kolumny Imię i Nazwisko są obowiązkowe</translation>
    </message>
    <message>
        <source>Export users</source>
        <translation>Eksport użytkowników</translation>
    </message>
    <message>
        <source>All users matching the current filter will be exported to an Excel document. Select data formatting for the fields.</source>
        <translation>Wszyscy użytkownicy pasujący do bieżącego filtra zostaną wyeksportowani do dokumentu Excel. Wybierz formatowanie danych dla pól.</translation>
    </message>
    <message>
        <source>Import users</source>
        <translation>Import użytkowników</translation>
    </message>
    <message>
        <source>Users successfully imported.</source>
        <translation>Użytkownicy zostali pomyślnie zaimportowani.</translation>
    </message>
    <message>
        <source>Users are being imported.</source>
        <translation>Trwa import użytkowników.</translation>
    </message>
    <message>
        <source>Import warning</source>
        <translation>Ostrzeżenie importu</translation>
    </message>
    <message>
        <source>The following column names were not recognized:
%1</source>
        <translation>Nie rozpoznano następujących nazw kolumn:
%1</translation>
    </message>
    <message>
        <source>There are some (%1) users in the import file with and ID that does not exists in the database. Some of the faulty cells:

</source>
        <translation>W pliku importu jest kilku (%1) użytkowników z identyfikatorem, który nie istnieje w bazie danych. Niektóre błędne komórki:

</translation>
    </message>
    <message>
        <source>Are you sure you wanted to create these users instead of updating them?</source>
        <translation>Czy na pewno chcesz utworzyć tych użytkowników zamiast ich aktualizować?</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>%1 Users will be updated and %2 users will be created.</source>
        <translation>Zaktualizowanych zostanie %1 użytkowników, a utworzonych %2 użytkowników.</translation>
    </message>
    <message>
        <source>In the selected ZIP file all JPG and PNG images with filename matching exactly one user&apos;s display name will be imported. If more filenames are matching the same username, only the first image will be imported.</source>
        <translation>Z wybranego pliku ZIP zostaną zaimportowane wszystkie obrazy JPG i PNG, których nazwa pliku odpowiada wyświetlanej nazwie dokładnie jednego użytkownika. Jeśli więcej nazw plików odpowiada tej samej nazwie użytkownika, zostanie zaimportowany tylko pierwszy obraz.</translation>
    </message>
    <message>
        <source>Import: %1</source>
        <translation>Import: %1</translation>
    </message>
    <message>
        <source>Photos successfully imported.</source>
        <translation>Zdjęcia zostały pomyślnie zaimportowane.</translation>
    </message>
    <message>
        <source>Error occurred during importing.</source>
        <translation>Podczas importu wystąpił błąd.</translation>
    </message>
    <message>
        <source>Photos are being imported.</source>
        <translation>Trwa import zdjęć.</translation>
    </message>
    <message>
        <source>Import completed</source>
        <translation>Import zakończony</translation>
    </message>
    <message>
        <source>
User not found for the image: </source>
        <translation>
Nie znaleziono użytkownika dla obrazu: </translation>
    </message>
    <message>
        <source>
Multiple users matches the images: </source>
        <translation>
Obrazom odpowiada wielu użytkowników: </translation>
    </message>
    <message>
        <source>
Duplicated images: </source>
        <translation>
Powtórzone obrazy: </translation>
    </message>
    <message>
        <source>
Corrupted image files: </source>
        <translation>
Uszkodzone pliki obrazów: </translation>
    </message>
    <message>
        <source>There were some images which can&apos;t be matched to users.</source>
        <translation>Niektórych obrazów nie można było przypisać do użytkowników.</translation>
    </message>
    <message>
        <source>Unmatched images</source>
        <translation>Nieprzypisane obrazy</translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation>Nieoczekiwany błąd</translation>
    </message>
    <message>
        <source>There were some errors during importing the images.</source>
        <translation>Podczas importu obrazów wystąpiły błędy.</translation>
    </message>
    <message>
        <source>Resource not available</source>
        <translation>Zasób niedostępny</translation>
    </message>
    <message>
        <source>Can&apos;t create temporary directory on the server!</source>
        <translation>Nie można utworzyć katalogu tymczasowego na serwerze!</translation>
    </message>
    <message>
        <source>Can&apos;t extract the zip file!</source>
        <translation>Nie można rozpakować pliku zip!</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UsersPageMembers</name>
    <message>
        <source>Access group</source>
        <translation>Grupa dostępu</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Brak</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>Identyfikator użytkownika</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Validity</source>
        <translation>Ważność</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stan</translation>
    </message>
    <message>
        <source>active</source>
        <translation>aktywny</translation>
    </message>
    <message>
        <source>inactive</source>
        <translation>nieaktywny</translation>
    </message>
    <message>
        <source>This user is currently not editable</source>
        <translation>Tego użytkownika nie można teraz edytować</translation>
    </message>
    <message>
        <source>Observed</source>
        <translation>Obserwowany</translation>
    </message>
</context>
<context>
    <name>sarvik::client::UsersPageSelectors</name>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>Access group</source>
        <translation>Grupa dostępu</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Dział</translation>
    </message>
    <message>
        <source>(Users not in departments)</source>
        <translation>(Użytkownicy spoza działów)</translation>
    </message>
    <message>
        <source>(Users not in groups)</source>
        <translation>(Użytkownicy spoza grup)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::Validator</name>
    <message>
        <source>Validation error</source>
        <translation>Błąd walidacji</translation>
    </message>
    <message>
        <source>There are some validation errors which must be corrected in order to continue.</source>
        <translation>Występują błędy walidacji, które należy poprawić, aby kontynuować.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::VehicleActivityPageAbstract</name>
    <message>
        <source>Truck activity</source>
        <translation>Ruch ciężarówek</translation>
    </message>
    <message>
        <source>Hide filters</source>
        <translation>Ukryj filtry</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>Reset filters</source>
        <translation>Resetuj filtry</translation>
    </message>
    <message>
        <source>Save filters</source>
        <translation>Zapisz filtry</translation>
    </message>
    <message>
        <source>Manage filters</source>
        <translation>Zarządzaj filtrami</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Od:</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Od</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Do:</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Relative:</source>
        <translation>Względny:</translation>
    </message>
    <message>
        <source>Relative interval</source>
        <translation>Okres względny</translation>
    </message>
    <message>
        <source>License plate</source>
        <translation>Tablica rejestracyjna</translation>
    </message>
    <message>
        <source>(Not filtered)</source>
        <translation>(Bez filtrowania)</translation>
    </message>
    <message>
        <source>Query type</source>
        <translation>Typ zapytania</translation>
    </message>
    <message>
        <source>There are no events yet</source>
        <translation>Nie ma jeszcze zdarzeń</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Użytkownicy</translation>
    </message>
    <message>
        <source>Departments</source>
        <translation>Działy</translation>
    </message>
    <message>
        <source>All events</source>
        <translation>Wszystkie zdarzenia</translation>
    </message>
    <message>
        <source>Events with any truck data</source>
        <translation>Zdarzenia z danymi ciężarówek</translation>
    </message>
    <message>
        <source>Events with containers</source>
        <translation>Zdarzenia z kontenerami</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Filters are under refreshing</source>
        <translation>Filtry są odświeżane</translation>
    </message>
    <message>
        <source>Automated reports</source>
        <translation>Raporty automatyczne</translation>
    </message>
    <message numerus="yes">
        <source>%n event(s)</source>
        <translation>
            <numerusform>%n zdarzenie</numerusform>
            <numerusform>%n zdarzenia</numerusform>
            <numerusform>%n zdarzeń</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::VexaLoginDialog</name>
    <message>
        <source>Vexa Login</source>
        <translation>Logowanie Vexa</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Zaloguj</translation>
    </message>
    <message>
        <source>Connection name</source>
        <translation>Nazwa połączenia</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nazwa użytkownika</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message>
        <source>Password again</source>
        <translation>Powtórz hasło</translation>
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
        <translation>Nie pamiętasz hasła?</translation>
    </message>
    <message>
        <source>Change database</source>
        <translation>Zmień bazę danych</translation>
    </message>
    <message>
        <source>Reset password</source>
        <translation>Resetuj hasło</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Zmień hasło</translation>
    </message>
    <message>
        <source>Connections details</source>
        <translation>Szczegóły połączenia</translation>
    </message>
    <message>
        <source>Database type</source>
        <translation>Typ bazy danych</translation>
    </message>
    <message>
        <source>Error Label</source>
        <translation>Komunikat błędu</translation>
    </message>
    <message>
        <source>Recently used databases</source>
        <translation>Ostatnio używane bazy danych</translation>
    </message>
</context>
<context>
    <name>sarvik::client::ViolationFilterProvider</name>
    <message>
        <source>Violations filter</source>
        <translation>Filtr naruszeń</translation>
    </message>
</context>
<context>
    <name>sarvik::client::VisitorsTableModel</name>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation>Nieaktywny</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(nie ustawiono)</translation>
    </message>
    <message>
        <source>[Deleted] %1</source>
        <translation>[Usunięto] %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::WizardDialogBase</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Validation Label</source>
        <translation>Etykieta walidacji</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Wstecz</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Szczegóły</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Zakończ</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Dalej</translation>
    </message>
    <message>
        <source>Closing wizard</source>
        <translation>Zamykanie kreatora</translation>
    </message>
    <message>
        <source>Are you sure you want to discard unsaved changes?</source>
        <translation>Czy na pewno chcesz odrzucić niezapisane zmiany?</translation>
    </message>
    <message>
        <source>Validation error</source>
        <translation>Błąd walidacji</translation>
    </message>
    <message>
        <source>There are unfinished pages, please fill those settings to continue.</source>
        <translation>Niektóre strony nie są ukończone. Uzupełnij ich ustawienia, aby kontynuować.</translation>
    </message>
    <message>
        <source>Click &apos;Ok&apos; to jump to the problem.</source>
        <translation>Kliknij „OK”, aby przejść do problemu.</translation>
    </message>
    <message>
        <source>Side effects of zone configuration</source>
        <translation>Skutki uboczne konfiguracji strefy</translation>
    </message>
    <message>
        <source>Changing the zone configuration on a reader will clear the reader&apos;s current settings, such as privileges or activity codes. Do you want to continue?</source>
        <translation>Zmiana konfiguracji strefy czytnika usunie jego bieżące ustawienia, takie jak uprawnienia czy kody czynności. Czy chcesz kontynuować?</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Proszę czekać...</translation>
    </message>
    <message>
        <source>There are validation errors on this page. Please review your changes</source>
        <translation>Na tej stronie występują błędy walidacji. Sprawdź wprowadzone zmiany</translation>
    </message>
    <message>
        <source>There are validation errors on one or more pages. Please review your changes.</source>
        <translation>Na co najmniej jednej stronie występują błędy walidacji. Sprawdź wprowadzone zmiany.</translation>
    </message>
</context>
<context>
    <name>sarvik::client::WizardHeaderWidget</name>
    <message>
        <source>Jump to stage %1</source>
        <translation>Przejdź do etapu: %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::WizardStageList</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Jump to stage</source>
        <translation>Przejdź do etapu</translation>
    </message>
</context>
<context>
    <name>sarvik::client::WorkShiftModel</name>
    <message>
        <source>No access</source>
        <translation>Brak dostępu</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>
(Locked)</source>
        <translation>
(Zablokowany)</translation>
    </message>
    <message>
        <source>[Deleted] %1</source>
        <translation>[Usunięty] %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core</name>
    <message>
        <source>%1 (In progress)</source>
        <translation>%1 (w toku)</translation>
    </message>
    <message>
        <source>%1 (Failed)</source>
        <translation>%1 (nieudane)</translation>
    </message>
    <message>
        <source>[Deleted] %1 (%2s, %3 MB)</source>
        <translation>[Usunięte] %1 (%2 s, %3 MB)</translation>
    </message>
    <message>
        <source>%1 (%2s, %3 MB)</source>
        <translation>%1 (%2 s, %3 MB)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::ACUUploadStatusColumn</name>
    <message>
        <source>Starting upload...</source>
        <translation>Rozpoczynanie przesyłania...</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::AbstractEventListPage</name>
    <message>
        <source>Events</source>
        <translation>Zdarzenia</translation>
    </message>
    <message>
        <source>Hide filters</source>
        <translation>Ukryj filtry</translation>
    </message>
    <message>
        <source>Export with current filters</source>
        <translation>Eksportuj z bieżącymi filtrami</translation>
    </message>
    <message>
        <source>Reset filters</source>
        <translation>Resetuj filtry</translation>
    </message>
    <message>
        <source>Save filters</source>
        <translation>Zapisz filtry</translation>
    </message>
    <message>
        <source>Load filters</source>
        <translation>Wczytaj filtry</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Od:</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Od</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Do:</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Relative:</source>
        <translation>Względny:</translation>
    </message>
    <message>
        <source>Relative date range</source>
        <translation>Względny zakres dat</translation>
    </message>
    <message>
        <source>Only with recordings</source>
        <translation>Tylko z nagraniami</translation>
    </message>
    <message>
        <source>Only alerts</source>
        <translation>Tylko alarmy</translation>
    </message>
    <message>
        <source>Only events with recordings are listed.</source>
        <translation>Wyświetlane są tylko zdarzenia z nagraniami.</translation>
    </message>
    <message>
        <source>Show all events</source>
        <translation>Pokaż wszystkie zdarzenia</translation>
    </message>
    <message>
        <source>(Users not in departments)</source>
        <translation>(Użytkownicy spoza działów)</translation>
    </message>
    <message>
        <source>(Users not in groups)</source>
        <translation>(Użytkownicy spoza grup)</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>Access group</source>
        <translation>Grupa dostępu</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Dział</translation>
    </message>
    <message>
        <source>Event type</source>
        <translation>Typ zdarzenia</translation>
    </message>
    <message>
        <source>Visitor</source>
        <translation>Gość</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Strefa</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>Drzwi</translation>
    </message>
    <message>
        <source>Reader / Terminal</source>
        <translation>Czytnik / terminal</translation>
    </message>
    <message>
        <source>Guest type</source>
        <translation>Typ gościa</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Last hour</source>
        <translation>Ostatnia godzina</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Dzisiaj</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Alarmy</translation>
    </message>
    <message>
        <source>Report export</source>
        <translation>Eksport raportu</translation>
    </message>
    <message>
        <source>Delete old movement data</source>
        <translation>Usuń stare dane o ruchu</translation>
    </message>
    <message>
        <source>Export daily activities</source>
        <translation>Eksport dziennych aktywności</translation>
    </message>
    <message>
        <source>Report Export</source>
        <translation>Eksport raportu</translation>
    </message>
    <message>
        <source>Export events</source>
        <translation>Eksportuj zdarzenia</translation>
    </message>
    <message>
        <source>All events matching the current filter will be exported to an Excel document. Select data formatting for the fields.</source>
        <translation>Wszystkie zdarzenia zgodne z bieżącym filtrem zostaną wyeksportowane do dokumentu Excel. Wybierz formatowanie pól.</translation>
    </message>
    <message>
        <source>Xlsx export failed</source>
        <translation>Eksport xlsx nie powiódł się</translation>
    </message>
    <message>
        <source>The export can only handle up to one million events.</source>
        <translation>Eksport obsługuje najwyżej milion zdarzeń.</translation>
    </message>
    <message>
        <source>This operation will irreversibly delete movement data older than 6 months.Are you sure you want to continue?</source>
        <translation>Ta operacja nieodwracalnie usunie dane o ruchu starsze niż 6 miesięcy. Czy na pewno chcesz kontynuować?</translation>
    </message>
    <message>
        <source>I want to permanently delete old movement data</source>
        <translation>Chcę trwale usunąć stare dane o ruchu</translation>
    </message>
    <message>
        <source>Delete old movement events.</source>
        <translation>Usuwanie starych zdarzeń ruchu.</translation>
    </message>
    <message>
        <source>The old movement events were successfully deleted!</source>
        <translation>Stare zdarzenia ruchu zostały usunięte!</translation>
    </message>
    <message>
        <source>The task did not finish properly, please try again!</source>
        <translation>Zadanie nie zakończyło się poprawnie, spróbuj ponownie!</translation>
    </message>
    <message>
        <source>The old movement events are being deleted.</source>
        <translation>Trwa usuwanie starych zdarzeń ruchu.</translation>
    </message>
    <message>
        <source>Clips cannot be downloaded: %1</source>
        <translation>Nie można pobrać nagrań: %1</translation>
    </message>
    <message>
        <source>Save video to directory</source>
        <translation>Zapisz wideo w katalogu</translation>
    </message>
    <message>
        <source>Video download</source>
        <translation>Pobieranie wideo</translation>
    </message>
    <message>
        <source>The recording&apos;s file name cannot be used.</source>
        <translation>Nie można użyć nazwy pliku nagrania.</translation>
    </message>
    <message>
        <source>File already exists</source>
        <translation>Plik już istnieje</translation>
    </message>
    <message>
        <source>&apos;%1&apos; already exists in the selected directory. Are you sure you want to overwrite it?</source>
        <translation>&apos;%1&apos; już istnieje w wybranym katalogu. Czy na pewno go zastąpić?</translation>
    </message>
    <message>
        <source>Use the document icon to open the downloaded video</source>
        <translation>Użyj ikony dokumentu, aby otworzyć pobrane wideo</translation>
    </message>
    <message>
        <source>Downloading: %1</source>
        <translation>Pobieranie: %1</translation>
    </message>
    <message>
        <source>Video is being downloaded.</source>
        <translation>Wideo jest pobierane.</translation>
    </message>
    <message>
        <source>Video downloaded</source>
        <translation>Wideo pobrane</translation>
    </message>
    <message>
        <source>Video downloaded succesfully!
Do you wish to open the file or its location?</source>
        <translation>Wideo zostało pobrane!
Czy otworzyć plik lub jego lokalizację?</translation>
    </message>
    <message>
        <source>Snapshot viewer</source>
        <translation>Przeglądarka zdjęć</translation>
    </message>
    <message numerus="yes">
        <source>%n event(s)</source>
        <translation>
            <numerusform>%n zdarzenie</numerusform>
            <numerusform>%n zdarzenia</numerusform>
            <numerusform>%n zdarzeń</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::AbstractMonitoringWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Alarmy</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Zdarzenia</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Wstrzymano</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Wstrzymaj</translation>
    </message>
    <message>
        <source>Open in window</source>
        <translation>Otwórz w oknie</translation>
    </message>
    <message>
        <source>Pin to dashboard</source>
        <translation>Przypnij do pulpitu</translation>
    </message>
    <message>
        <source>ShowIdOnAcu</source>
        <translation>ShowIdOnAcu</translation>
    </message>
    <message>
        <source>There are no events to be displayed.</source>
        <translation>Brak zdarzeń do wyświetlenia.</translation>
    </message>
    <message>
        <source>Latest users</source>
        <translation>Ostatni użytkownicy</translation>
    </message>
    <message>
        <source>Change layout:</source>
        <translation>Zmień układ:</translation>
    </message>
    <message>
        <source>List with photos</source>
        <translation>Lista ze zdjęciami</translation>
    </message>
    <message>
        <source>Large photos</source>
        <translation>Duże zdjęcia</translation>
    </message>
    <message>
        <source>List only</source>
        <translation>Tylko lista</translation>
    </message>
    <message>
        <source>Open user datasheet</source>
        <translation>Otwórz arkusz danych użytkownika</translation>
    </message>
    <message>
        <source>No users selected</source>
        <translation>Nie wybrano użytkowników</translation>
    </message>
    <message>
        <source>Guests found in selection</source>
        <translation>Zaznaczenie zawiera gości</translation>
    </message>
    <message>
        <source>Read privilege required to Users and departments page</source>
        <translation>Wymagane uprawnienie do odczytu strony Użytkownicy i działy</translation>
    </message>
    <message>
        <source>The user datasheet is not available yet</source>
        <translation>Arkusz danych użytkownika nie jest jeszcze dostępny</translation>
    </message>
    <message>
        <source>Open door datasheet</source>
        <translation>Otwórz arkusz danych drzwi</translation>
    </message>
    <message>
        <source>No doors selected</source>
        <translation>Nie wybrano drzwi</translation>
    </message>
    <message>
        <source>Read privilege required to Monitoring page or Doors and maps page</source>
        <translation>Wymagane uprawnienie do odczytu strony Podgląd na żywo lub Drzwi i mapy</translation>
    </message>
    <message>
        <source>The door datasheet is not available yet</source>
        <translation>Arkusz danych drzwi nie jest jeszcze dostępny</translation>
    </message>
    <message>
        <source>Open controller datasheet</source>
        <translation>Otwórz arkusz danych kontrolera</translation>
    </message>
    <message>
        <source>No controllers selected</source>
        <translation>Nie wybrano kontrolerów</translation>
    </message>
    <message>
        <source>Read privilege required to Controllers page</source>
        <translation>Wymagane uprawnienie do odczytu strony Kontrolery</translation>
    </message>
    <message>
        <source>The controller datasheet is not available yet</source>
        <translation>Arkusz danych kontrolera nie jest jeszcze dostępny</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Wznów</translation>
    </message>
    <message>
        <source>Unpin from dashboard</source>
        <translation>Odepnij od pulpitu</translation>
    </message>
    <message>
        <source>(All)</source>
        <translation>(Wszystkie)</translation>
    </message>
    <message>
        <source>%1 profile</source>
        <translation>Profil %1</translation>
    </message>
    <message>
        <source>Monitor profile: %1</source>
        <translation>Profil monitorowania: %1</translation>
    </message>
    <message>
        <source>Reset location</source>
        <translation>Resetuj lokalizację</translation>
    </message>
    <message>
        <source>No user selected</source>
        <translation>Nie wybrano użytkownika</translation>
    </message>
    <message>
        <source>Show door on map</source>
        <translation>Pokaż drzwi na mapie</translation>
    </message>
    <message>
        <source>Exactly one door must be selected</source>
        <translation>Należy wybrać dokładnie jedne drzwi</translation>
    </message>
    <message>
        <source>Selected door is not on any of the maps</source>
        <translation>Wybranych drzwi nie ma na żadnej mapie</translation>
    </message>
    <message>
        <source>The doors and maps page is not available yet</source>
        <translation>Strona Drzwi i mapy nie jest jeszcze dostępna</translation>
    </message>
    <message>
        <source>View cameras</source>
        <translation>Pokaż kamery</translation>
    </message>
    <message>
        <source>Selection does not have a camera</source>
        <translation>Zaznaczenie nie ma przypisanej kamery</translation>
    </message>
    <message>
        <source>The camera viewer is not available yet</source>
        <translation>Podgląd kamer nie jest jeszcze dostępny</translation>
    </message>
    <message>
        <source>Open all user datasheets?</source>
        <translation>Otworzyć arkusze danych wszystkich użytkowników?</translation>
    </message>
    <message>
        <source>You have selected %1 users. Would you like to open the datasheet of all users?</source>
        <translation>Wybrano %1 użytkowników. Czy otworzyć arkusze danych wszystkich użytkowników?</translation>
    </message>
    <message>
        <source>Deleted user</source>
        <translation>Usunięty użytkownik</translation>
    </message>
    <message>
        <source>Tried to open datasheet for a deleted user.</source>
        <translation>Próbowano otworzyć arkusz danych usuniętego użytkownika.</translation>
    </message>
    <message>
        <source>%1 - User datasheet</source>
        <translation>%1 - Arkusz danych użytkownika</translation>
    </message>
    <message>
        <source>Open all door datasheets?</source>
        <translation>Otworzyć arkusze danych wszystkich drzwi?</translation>
    </message>
    <message>
        <source>You have selected %1 doors. Would you like to open the datasheet of all doors?</source>
        <translation>Wybrano %1 drzwi. Czy otworzyć arkusze danych wszystkich drzwi?</translation>
    </message>
    <message>
        <source>Open all controller datasheets?</source>
        <translation>Otworzyć arkusze danych wszystkich kontrolerów?</translation>
    </message>
    <message>
        <source>You have selected %1 controllers. Would you like to open the datasheet of all controllers?</source>
        <translation>Wybrane kontrolery: %1. Czy otworzyć arkusze danych wszystkich kontrolerów?</translation>
    </message>
    <message>
        <source>Reset user&apos;s location?</source>
        <translation>Zresetować lokalizację użytkownika?</translation>
    </message>
    <message>
        <source>Reset all users&apos; location?</source>
        <translation>Zresetować lokalizację wszystkich użytkowników?</translation>
    </message>
    <message>
        <source>You have selected 1 user. Are you sure you want to reset the last known location of this user?</source>
        <translation>Wybrano 1 użytkownika. Czy na pewno chcesz zresetować ostatnią znaną lokalizację tego użytkownika?</translation>
    </message>
    <message>
        <source>You have selected %1 users. Are you sure you want to reset the last known location of these users?</source>
        <translation>Wybrano %1 użytkowników. Czy na pewno chcesz zresetować ostatnią znaną lokalizację tych użytkowników?</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Proszę czekać...</translation>
    </message>
    <message>
        <source>Open all camera viewers?</source>
        <translation>Otworzyć podgląd wszystkich kamer?</translation>
    </message>
    <message>
        <source>You have selected %1 locations. Would you like to open the camera viewer of all locations?</source>
        <translation>Wybrane lokalizacje: %1. Czy otworzyć podgląd kamer dla wszystkich lokalizacji?</translation>
    </message>
    <message>
        <source>%1 - Camera</source>
        <translation>%1 - Kamera</translation>
    </message>
    <message>
        <source>%1 - Cameras</source>
        <translation>%1 - Kamery</translation>
    </message>
    <message>
        <source>You have no right to view cameras</source>
        <translation>Nie masz uprawnień do podglądu kamer</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::AbstractVisitorsTab</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Visitors</source>
        <translation>Goście</translation>
    </message>
    <message>
        <source>Hide filters</source>
        <translation>Ukryj filtry</translation>
    </message>
    <message>
        <source>Reset filters</source>
        <translation>Resetuj filtry</translation>
    </message>
    <message>
        <source>Save filters</source>
        <translation>Zapisz filtry</translation>
    </message>
    <message>
        <source>Manage filters</source>
        <translation>Zarządzaj filtrami</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stan</translation>
    </message>
    <message>
        <source>Card number</source>
        <translation>Numer karty</translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation>Anonimowy</translation>
    </message>
    <message>
        <source>(Not filtered)</source>
        <translation>(Bez filtra)</translation>
    </message>
    <message>
        <source>Visitor types</source>
        <translation>Typy gości</translation>
    </message>
    <message>
        <source>No users selected</source>
        <translation>Nie wybrano użytkowników</translation>
    </message>
    <message>
        <source>New visitor</source>
        <translation>Nowy gość</translation>
    </message>
    <message>
        <source>Edit visitors</source>
        <translation>Edytuj gości</translation>
    </message>
    <message>
        <source>View visitors</source>
        <translation>Wyświetl gości</translation>
    </message>
    <message>
        <source>Anonymous guests cannot be edited</source>
        <translation>Nie można edytować anonimowych gości</translation>
    </message>
    <message>
        <source>Anonymous guests cannot be viewed</source>
        <translation>Nie można wyświetlić anonimowych gości</translation>
    </message>
    <message>
        <source>Only one visitor can be edited at a time</source>
        <translation>Naraz można edytować tylko jednego gościa</translation>
    </message>
    <message>
        <source>Only one visitor can be viewed at a time</source>
        <translation>Naraz można wyświetlić tylko jednego gościa</translation>
    </message>
    <message>
        <source>Mark visitor deleted</source>
        <translation>Oznacz gościa jako usuniętego</translation>
    </message>
    <message>
        <source>Recycle card</source>
        <translation>Odzyskaj kartę</translation>
    </message>
    <message>
        <source>No cards selected</source>
        <translation>Nie wybrano kart</translation>
    </message>
    <message>
        <source>Publish anonymous card</source>
        <translation>Wydaj kartę anonimową</translation>
    </message>
    <message>
        <source>No specific guest type</source>
        <translation>Brak określonego typu gościa</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Are you sure you want to mark the selected %1 visitor(s) deleted? Movement data will not be affected.</source>
        <translation>Czy na pewno chcesz oznaczyć wybranych gości (%1) jako usuniętych? Dane o ruchu pozostaną bez zmian.</translation>
    </message>
    <message>
        <source>The visitors could not be deleted.</source>
        <translation>Nie udało się usunąć gości.</translation>
    </message>
    <message>
        <source>Deactivation of users</source>
        <translation>Dezaktywacja użytkowników</translation>
    </message>
    <message>
        <source>Are you sure you want to deactivate the selected users? They location will be reset.</source>
        <translation>Czy na pewno chcesz dezaktywować wybranych użytkowników? Ich lokalizacja zostanie zresetowana.</translation>
    </message>
    <message>
        <source>The visitors could not be activated.</source>
        <translation>Nie udało się aktywować gości.</translation>
    </message>
    <message>
        <source>The visitors could not be deactivated.</source>
        <translation>Nie udało się dezaktywować gości.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>Card(s) will be deleted. Are you sure you want to continue?</source>
        <translation>Karty zostaną usunięte. Czy na pewno chcesz kontynuować?</translation>
    </message>
    <message>
        <source>The cards could not be recycled.</source>
        <translation>Nie udało się odzyskać kart.</translation>
    </message>
    <message>
        <source>Card history</source>
        <translation>Historia karty</translation>
    </message>
    <message numerus="yes">
        <source>%n visitor(s)</source>
        <translation>
            <numerusform>%n gość</numerusform>
            <numerusform>%n goście</numerusform>
            <numerusform>%n gości</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::ActivityCodeLocationColumn</name>
    <message>
        <source>Location</source>
        <translation>Lokalizacja</translation>
    </message>
    <message>
        <source> (excluded from worktime)</source>
        <translation> (wyłączone z czasu pracy)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::AlertsManager</name>
    <message>
        <source>Alert viewer</source>
        <translation>Przeglądarka alarmów</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::AssignmentStatusColumn</name>
    <message>
        <source>Request pending</source>
        <translation>Wniosek oczekuje</translation>
    </message>
    <message>
        <source>Deletion pending</source>
        <translation>Usunięcie oczekuje</translation>
    </message>
    <message>
        <source>Assigned</source>
        <translation>Przypisano</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::AssignmentTypeColumn</name>
    <message>
        <source>Extra %1</source>
        <translation>Dodatkowa %1</translation>
    </message>
    <message>
        <source>Restday</source>
        <translation>Dzień wolny</translation>
    </message>
    <message>
        <source>Workday</source>
        <translation>Dzień roboczy</translation>
    </message>
    <message>
        <source>Delegacy</source>
        <translation>Delegacja</translation>
    </message>
    <message>
        <source>Scheduled overtime</source>
        <translation>Zaplanowane nadgodziny</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::AuditLogColumn</name>
    <message>
        <source>(Operator)</source>
        <translation>(Operator)</translation>
    </message>
    <message>
        <source>Assigner has been deleted</source>
        <translation>Przypisujący został usunięty</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>requested</source>
        <translation>wnioskowano</translation>
    </message>
    <message>
        <source>(later unassigned)</source>
        <translation>(później cofnięto przypisanie)</translation>
    </message>
    <message>
        <source>Deletion request has been deleted</source>
        <translation>Wniosek o usunięcie został usunięty</translation>
    </message>
    <message>
        <source>Shift unassigned</source>
        <translation>Cofnięto przypisanie zmiany</translation>
    </message>
    <message>
        <source>Extra shift unassigned</source>
        <translation>Cofnięto przypisanie dodatkowej zmiany</translation>
    </message>
    <message>
        <source>Balance converted</source>
        <translation>Saldo przeliczone</translation>
    </message>
    <message>
        <source>Day off unassigned</source>
        <translation>Cofnięto przypisanie dnia wolnego</translation>
    </message>
    <message>
        <source>Activity deleted</source>
        <translation>Aktywność usunięta</translation>
    </message>
    <message>
        <source>Correction deleted</source>
        <translation>Korekta usunięta</translation>
    </message>
    <message>
        <source> (Automatic)</source>
        <translation> (Automatyczna)</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Usunięto</translation>
    </message>
    <message>
        <source>Current activity</source>
        <translation>Bieżąca aktywność</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Wyjście</translation>
    </message>
    <message>
        <source>Arrival</source>
        <translation>Przyjście</translation>
    </message>
    <message>
        <source>Convert to day off</source>
        <translation>Zamiana na dzień wolny</translation>
    </message>
    <message>
        <source>Convert to overtime</source>
        <translation>Zamiana na nadgodziny</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Komentarz</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Approved by</source>
        <translation>Zatwierdził</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Początek</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Koniec</translation>
    </message>
    <message>
        <source>This correction was automatically created by the system</source>
        <translation>Ta korekta została utworzona automatycznie przez system</translation>
    </message>
    <message>
        <source>Requester</source>
        <translation>Wnioskodawca</translation>
    </message>
    <message>
        <source>Overtime conversion limit</source>
        <translation>Limit zamiany nadgodzin</translation>
    </message>
    <message>
        <source>Day off conversion limit</source>
        <translation>Limit zamiany dni wolnych</translation>
    </message>
    <message>
        <source>Day off conversion unit</source>
        <translation>Jednostka zamiany dni wolnych</translation>
    </message>
    <message>
        <source>Remainder</source>
        <translation>Reszta</translation>
    </message>
    <message>
        <source>Keep minimum balance</source>
        <translation>Zachowaj minimalne saldo</translation>
    </message>
    <message>
        <source>Kind: %1</source>
        <translation>Rodzaj: %1</translation>
    </message>
    <message>
        <source>Activity: %1 (%2)</source>
        <translation>Aktywność: %1 (%2)</translation>
    </message>
    <message>
        <source>Category: %1</source>
        <translation>Kategoria: %1</translation>
    </message>
    <message>
        <source>Start: %1</source>
        <translation>Początek: %1</translation>
    </message>
    <message>
        <source>End: %1</source>
        <translation>Koniec: %1</translation>
    </message>
    <message>
        <source>Reason: %1</source>
        <translation>Powód: %1</translation>
    </message>
    <message>
        <source>Location: %1</source>
        <translation>Miejsce: %1</translation>
    </message>
    <message>
        <source>Issuer: %1</source>
        <translation>Wystawca: %1</translation>
    </message>
    <message>
        <source>Request comment: %1</source>
        <translation>Komentarz do wniosku: %1</translation>
    </message>
    <message>
        <source>Decision comment: %1</source>
        <translation>Komentarz do decyzji: %1</translation>
    </message>
    <message>
        <source>Locations: %1</source>
        <translation>Miejsca: %1</translation>
    </message>
    <message>
        <source>
Message: %1</source>
        <translation>
Wiadomość: %1</translation>
    </message>
    <message>
        <source>%1 - %2
Overtime type: %3%4</source>
        <translation>%1 - %2
Typ nadgodzin: %3%4</translation>
    </message>
    <message>
        <source>%1 minutes before work
Overtime type: %2%3</source>
        <translation>%1 minut przed pracą
Typ nadgodzin: %2%3</translation>
    </message>
    <message>
        <source>%1 minutes before work</source>
        <translation>%1 minut przed pracą</translation>
    </message>
    <message>
        <source>%1 minutes after work
Overtime type: %2%3</source>
        <translation>%1 minut po pracy
Typ nadgodzin: %2%3</translation>
    </message>
    <message>
        <source>%1 minutes after work</source>
        <translation>%1 minut po pracy</translation>
    </message>
    <message>
        <source>Accept worktime</source>
        <translation>Akceptacja czasu pracy</translation>
    </message>
    <message>
        <source>Absence</source>
        <translation>Nieobecność</translation>
    </message>
    <message>
        <source>Absence enforced</source>
        <translation>Wymuszono nieobecność</translation>
    </message>
    <message>
        <source>Absence threshold bypassed</source>
        <translation>Pominięto próg nieobecności</translation>
    </message>
    <message>
        <source>Balance multiplier changed</source>
        <translation>Zmieniono mnożnik salda</translation>
    </message>
    <message>
        <source>Balance multiplier changed to %1</source>
        <translation>Zmieniono mnożnik salda na %1</translation>
    </message>
    <message>
        <source>no multiplier</source>
        <translation>brak mnożnika</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wartość</translation>
    </message>
    <message>
        <source>Worktime accepted as %1</source>
        <translation>Czas pracy zaakceptowany jako %1</translation>
    </message>
    <message>
        <source>Unspecified overtime type</source>
        <translation>Nieokreślony typ nadgodzin</translation>
    </message>
    <message>
        <source>Worktime not accepted</source>
        <translation>Czas pracy niezaakceptowany</translation>
    </message>
    <message>
        <source>Worktime accepted with profile default handling</source>
        <translation>Czas pracy zaakceptowany z domyślną obsługą profilu</translation>
    </message>
    <message>
        <source>Accepted as normal balance</source>
        <translation>Zaakceptowano jako zwykłe saldo</translation>
    </message>
    <message>
        <source>Accepted as worktime</source>
        <translation>Zaakceptowano jako czas pracy</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::BreakActivityCodeColumn</name>
    <message>
        <source>(any not paid)</source>
        <translation>(dowolna nieopłacana)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::BreakApplicabilityColumn</name>
    <message>
        <source>anytime</source>
        <translation>w dowolnym czasie</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::BreakThresholdColumn</name>
    <message>
        <source>always</source>
        <translation>zawsze</translation>
    </message>
    <message>
        <source>if work &gt;= %1:%2</source>
        <translation>jeśli praca &gt;= %1:%2</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::BreakTotalLimitColumn</name>
    <message>
        <source>Rules applied!</source>
        <translation>Zastosowano reguły!</translation>
    </message>
    <message>
        <source>No rules</source>
        <translation>Brak reguł</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::BreakUnitLimitColumn</name>
    <message>
        <source>Unit rules applied!</source>
        <translation>Zastosowano reguły jednostkowe!</translation>
    </message>
    <message>
        <source>No rules</source>
        <translation>Brak reguł</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::CardValidityColumn</name>
    <message>
        <source>Valid to</source>
        <translation>Ważna do</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::DailyActivityExportDialog</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Saved filters</source>
        <translation>Zapisane filtry</translation>
    </message>
    <message>
        <source>Export daily activities</source>
        <translation>Eksport dziennych aktywności</translation>
    </message>
    <message>
        <source>Tabbed document</source>
        <translation>Dokument z kartami</translation>
    </message>
    <message>
        <source>Sum of active time only</source>
        <translation>Tylko suma czasu aktywnego</translation>
    </message>
    <message>
        <source>Save report settings</source>
        <translation>Zapisz ustawienia raportu</translation>
    </message>
    <message>
        <source>validation</source>
        <translation>walidacja</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unchecked:&lt;/b&gt;&lt;br&gt;The resulting report will show the &lt;b&gt;Total time&lt;/b&gt;&lt;br&gt;between first and last activity.&lt;br&gt;&lt;br&gt;&lt;b&gt;Checked:&lt;/b&gt;&lt;br&gt;The resulting report will show the &lt;b&gt;Active time&lt;/b&gt;&lt;br&gt;which means the sum of all time between activities when&lt;br&gt;the start of the period &lt;b&gt;wasn&apos;t an Exit event&lt;/b&gt;</source>
        <translation>&lt;b&gt;Niezaznaczone:&lt;/b&gt;&lt;br&gt;Raport pokaże &lt;b&gt;czas całkowity&lt;/b&gt;&lt;br&gt;między pierwszą a ostatnią aktywnością.&lt;br&gt;&lt;br&gt;&lt;b&gt;Zaznaczone:&lt;/b&gt;&lt;br&gt;Raport pokaże &lt;b&gt;czas aktywny&lt;/b&gt;,&lt;br&gt;czyli sumę czasu między aktywnościami, gdy&lt;br&gt;początek okresu &lt;b&gt;nie był zdarzeniem wyjścia&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Select a single saved filter to view the details.</source>
        <translation>Wybierz jeden zapisany filtr, aby zobaczyć szczegóły.</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Użytkownicy</translation>
    </message>
    <message>
        <source>Saved filters with the same name</source>
        <translation>Zapisane filtry o tej samej nazwie</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nowa</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>No filter selected</source>
        <translation>Nie wybrano filtra</translation>
    </message>
    <message>
        <source>The unsaved filter cannot be deleted</source>
        <translation>Nie można usunąć niezapisanego filtra</translation>
    </message>
    <message>
        <source>(Unsaved report)</source>
        <translation>(Niezapisany raport)</translation>
    </message>
    <message>
        <source>New report</source>
        <translation>Nowy raport</translation>
    </message>
    <message>
        <source>Remove saved filters</source>
        <translation>Usuń zapisane filtry</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the selected saved filters: %1</source>
        <translation>Czy na pewno usunąć wybrane zapisane filtry: %1</translation>
    </message>
    <message>
        <source>Daily Activity Export</source>
        <translation>Eksport dziennych aktywności</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::DayOffLimitInfoColumn</name>
    <message>
        <source>The limit will be exceeded after the operation.</source>
        <translation>Po tej operacji limit zostanie przekroczony.</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Bez limitu</translation>
    </message>
    <message>
        <source>Selected dates: &lt;ul&gt;</source>
        <translation>Wybrane daty: &lt;ul&gt;</translation>
    </message>
    <message>
        <source>day</source>
        <translation>dzień</translation>
    </message>
    <message>
        <source>days</source>
        <translation>dni</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::DefaultColumn</name>
    <message>
        <source>[Deleted] </source>
        <translation>[Usunięty] </translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>Unknown entity type</source>
        <translation>Nieznany typ obiektu</translation>
    </message>
    <message>
        <source>(visitor) </source>
        <translation>(gość) </translation>
    </message>
    <message>
        <source>Pavoske id not set</source>
        <translation>Nie ustawiono identyfikatora Pavoske</translation>
    </message>
    <message>
        <source>%1 (inactive)</source>
        <translation>%1 (nieaktywny)</translation>
    </message>
    <message>
        <source>manual - this closing is added manually, and independent from the profile rules.</source>
        <translation>ręczne - to zamknięcie dodano ręcznie, niezależnie od reguł profilu.</translation>
    </message>
    <message>
        <source>automatic - automatically generated by the rules of the profile.</source>
        <translation>automatyczne - wygenerowane automatycznie przez reguły profilu.</translation>
    </message>
    <message>
        <source>%1
%2
Last shift ends: %3</source>
        <translation>%1
%2
Ostatnia zmiana kończy się: %3</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::DisasterAreaPlanColumn</name>
    <message>
        <source>None</source>
        <translation>Brak</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::DisasterReasonColumn</name>
    <message>
        <source>Reason</source>
        <translation>Przyczyna</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Brak</translation>
    </message>
    <message>
        <source>Fire alert</source>
        <translation>Alarm pożarowy</translation>
    </message>
    <message>
        <source>Not provided</source>
        <translation>Nie podano</translation>
    </message>
    <message>
        <source>Aux input %1 on %2 acu</source>
        <translation>Wejście pomocnicze %1 kontrolera %2</translation>
    </message>
    <message>
        <source>%1 disaster card on %2 reader</source>
        <translation>Karta awaryjna %1 na czytniku %2</translation>
    </message>
    <message>
        <source>Emergency code on %1 reader</source>
        <translation>Kod alarmowy na czytniku %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::DisasterResultColumn</name>
    <message>
        <source>Result</source>
        <translation>Wynik</translation>
    </message>
    <message>
        <source>Successful</source>
        <translation>Zakończono pomyślnie</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>W toku</translation>
    </message>
    <message>
        <source>Cancelled by %1</source>
        <translation>Anulowane przez: %1</translation>
    </message>
    <message>
        <source>Acknowledged by %1</source>
        <translation>Potwierdzone przez: %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::DisasterTypeColumn</name>
    <message>
        <source>Evacuation</source>
        <translation>Ewakuacja</translation>
    </message>
    <message>
        <source>Disaster plan</source>
        <translation>Plan awaryjny</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::DoorAccessZoneColumn</name>
    <message>
        <source>From zone</source>
        <translation>Ze strefy</translation>
    </message>
    <message>
        <source>To zone</source>
        <translation>Do strefy</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(nie ustawiono)</translation>
    </message>
    <message>
        <source>(outside)</source>
        <translation>(na zewnątrz)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::EntitySelector</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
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
        <translation>wyczyść</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Przeglądaj</translation>
    </message>
    <message>
        <source>Selected items</source>
        <translation>Wybrane elementy</translation>
    </message>
    <message>
        <source>(Not filtered)</source>
        <translation>(Bez filtrowania)</translation>
    </message>
    <message numerus="yes">
        <source>(%n item(s))</source>
        <translation>
            <numerusform>(%n element)</numerusform>
            <numerusform>(%n elementy)</numerusform>
            <numerusform>(%n elementów)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::EntitySelectorBrowser</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Selected items</source>
        <translation>Wybrane elementy</translation>
    </message>
    <message>
        <source>all</source>
        <translation>wszystkie</translation>
    </message>
    <message>
        <source>none</source>
        <translation>żadne</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Wybierz</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::FixedValueOptionalColumn</name>
    <message>
        <source>Uneditable</source>
        <translation>Nieedytowalne</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::IsReaderReservedForDisasterPlanColumn</name>
    <message>
        <source>not allowed</source>
        <translation>niedozwolony</translation>
    </message>
    <message>
        <source>used</source>
        <translation>zajęty</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::MultipleUserReportFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Report subjects</source>
        <translation>Podmioty raportu</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Użytkownicy</translation>
    </message>
    <message>
        <source>Departments</source>
        <translation>Działy</translation>
    </message>
    <message>
        <source>When the report is executed with user subjects, data will be shown for every selected day for all the selected users.
When the report is executed with department subjects, data will be shown for those days only when the user was part of the selected department.</source>
        <translation>Gdy raport jest wykonywany dla użytkowników, dane są pokazywane dla każdego wybranego dnia dla wszystkich wybranych użytkowników.
Gdy raport jest wykonywany dla działów, dane użytkownika są pokazywane tylko w dniach, w których należał do wybranego działu.</translation>
    </message>
    <message>
        <source>No user selected</source>
        <translation>Nie wybrano użytkownika</translation>
    </message>
    <message>
        <source>Please select at least one user</source>
        <translation>Wybierz co najmniej jednego użytkownika</translation>
    </message>
    <message>
        <source>Empty department</source>
        <translation>Pusty dział</translation>
    </message>
    <message>
        <source>The selected departments are empty in the specified time interval.</source>
        <translation>Wybrane działy są puste w podanym przedziale czasu.</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::PersonTrackingOpener</name>
    <message>
        <source>Open all person tracking?</source>
        <translation>Otworzyć śledzenie wszystkich osób?</translation>
    </message>
    <message>
        <source>You have selected %1 users. Would you like to open the person tracking for all users?</source>
        <translation>Wybrano %1 użytkowników. Czy otworzyć śledzenie osób dla wszystkich użytkowników?</translation>
    </message>
    <message>
        <source>%1 - Tracking</source>
        <translation>%1 - Śledzenie</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::PrivilegeLocationNameColumn</name>
    <message>
        <source>Location</source>
        <translation>Lokalizacja</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::PrivilegeSubjectNameColumn</name>
    <message>
        <source>Subject</source>
        <translation>Podmiot</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::SpecialCardInfoColumn</name>
    <message>
        <source>No function</source>
        <translation>Brak funkcji</translation>
    </message>
    <message>
        <source>%1 for %2</source>
        <translation>%1 dla: %2</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::TargetAssignmentTypeColumn</name>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Extra</source>
        <translation>Dodatkowa</translation>
    </message>
    <message>
        <source>Restday</source>
        <translation>Dzień wolny</translation>
    </message>
    <message>
        <source>Workday</source>
        <translation>Dzień roboczy</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::TerminalCameraDelegate</name>
    <message>
        <source>(no camera)</source>
        <translation>(brak kamery)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::TerminalStatusColumn</name>
    <message>
        <source>Terminal is not yet initialized. Use &apos;Replace&apos; or &apos;Reset and upload&apos; to do the initialization.</source>
        <translation>Terminal nie został jeszcze zainicjowany. Aby go zainicjować, użyj opcji &apos;Zamień&apos; lub &apos;Resetuj i wyślij&apos;.</translation>
    </message>
    <message>
        <source>Terminal&apos;s password is different than the system password. Try &apos;Reset and upload&apos; to resolve this issue.</source>
        <translation>Hasło terminala różni się od hasła systemu. Aby rozwiązać ten problem, spróbuj opcji &apos;Resetuj i wyślij&apos;.</translation>
    </message>
    <message>
        <source>Unable to load firmware. Please upgrade firmware.</source>
        <translation>Nie można załadować oprogramowania układowego. Zaktualizuj oprogramowanie układowe.</translation>
    </message>
    <message>
        <source>New firmware version is available.</source>
        <translation>Dostępna jest nowa wersja oprogramowania układowego.</translation>
    </message>
    <message>
        <source>Terminal is unable to connect to the HTTP socket.</source>
        <translation>Terminal nie może połączyć się z gniazdem HTTP.</translation>
    </message>
    <message>
        <source>Terminal is unable to authenticate to the HTTP socket.</source>
        <translation>Terminal nie może uwierzytelnić się w gnieździe HTTP.</translation>
    </message>
    <message>
        <source>Terminal is unable to establish an SSL connection.</source>
        <translation>Terminal nie może nawiązać połączenia SSL.</translation>
    </message>
    <message>
        <source>Terminal seems to be at address: %1</source>
        <translation>Terminal wydaje się być pod adresem: %1</translation>
    </message>
    <message>
        <source>Warnings:</source>
        <translation>Ostrzeżenia:</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::TerminalZoneDelegate</name>
    <message>
        <source>(not set)</source>
        <translation>(nie ustawiono)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::UserCardCountColumn</name>
    <message>
        <source>Card count</source>
        <translation>Liczba kart</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::UserDepartmentNameColumn</name>
    <message>
        <source>Department</source>
        <translation>Dział</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Brak</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::UserDisplayNameColumn</name>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>[Deleted] %1</source>
        <translation>[Usunięty] %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::UserInitialLocationColumn</name>
    <message>
        <source>%1 (in zone: %2)</source>
        <translation>%1 (w strefie: %2)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::UserIsActiveEntityFilter</name>
    <message>
        <source>Not filtered</source>
        <translation>Bez filtrowania</translation>
    </message>
    <message>
        <source>Active only</source>
        <translation>Tylko aktywni</translation>
    </message>
    <message>
        <source>Inactive only</source>
        <translation>Tylko nieaktywni</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::UserIsAnonymousEntityFilter</name>
    <message>
        <source>Not filtered</source>
        <translation>Bez filtrowania</translation>
    </message>
    <message>
        <source>Anonymous only</source>
        <translation>Tylko anonimowi</translation>
    </message>
    <message>
        <source>Identified only</source>
        <translation>Tylko zidentyfikowani</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::UserLocationColumn</name>
    <message>
        <source>%1 (in zone: %2)</source>
        <translation>%1 (w strefie: %2)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::UserNameColumn</name>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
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
        <translation>(nie ustawiono - następny: %1)</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(nie ustawiono)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::UserWorktimeProfileValidFromColumn</name>
    <message>
        <source>Valid from</source>
        <translation>Ważny od</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(nie ustawiono)</translation>
    </message>
    <message>
        <source>(not set) from %1</source>
        <translation>(nie ustawiono) od %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::UserWorktimeProfileValidToColumn</name>
    <message>
        <source>Valid to</source>
        <translation>Ważny do</translation>
    </message>
    <message>
        <source>(unlimited)</source>
        <translation>(bezterminowo)</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(nie ustawiono)</translation>
    </message>
    <message>
        <source>(not set) until %1</source>
        <translation>(nie ustawiono) do %1</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::WorktimeColumnSelectorModel</name>
    <message>
        <source> (Not available)</source>
        <translation> (Niedostępne)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::WorktimeProfileOvertimeColumn</name>
    <message>
        <source>Overtime</source>
        <translation>Nadgodziny</translation>
    </message>
    <message>
        <source>No overtime</source>
        <translation>Brak nadgodzin</translation>
    </message>
    <message>
        <source>No overtimes</source>
        <translation>Nadgodziny niedozwolone</translation>
    </message>
    <message>
        <source>Simple overtime handling</source>
        <translation>Proste rozliczanie nadgodzin</translation>
    </message>
    <message>
        <source>Custom overtime timelines</source>
        <translation>Własne przedziały nadgodzin</translation>
    </message>
    <message>
        <source>Continous balance</source>
        <translation>Saldo ciągłe</translation>
    </message>
    <message>
        <source>Periodic control (next: %1)</source>
        <translation>Rozliczenie okresowe (następne: %1)</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::WorktimeProfileShiftsColumn</name>
    <message>
        <source>Shifts</source>
        <translation>Zmiany</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::WorktimeProfileWorkdaysColumn</name>
    <message>
        <source>Workdays</source>
        <translation>Dni robocze</translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::correctioneditor</name>
    <message>
        <source>Revert</source>
        <translation>Przywróć</translation>
    </message>
</context>
</TS>
