<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CardHelper</name>
    <message numerus="yes">
        <source>%n hexadecimal digit(s)</source>
        <translation>
            <numerusform>%n hexadecimal digit</numerusform>
            <numerusform>%n hexadecimal digits</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>up to %n digit(s)</source>
        <translation>
            <numerusform>up to %n digit</numerusform>
            <numerusform>up to %n digits</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SimControlClient</name>
    <message numerus="yes">
        <source>porvane_sim: %n programs are running; choose one with --socket:</source>
        <translation>
            <numerusform>porvane_sim: %n program is running; choose it with --socket:</numerusform>
            <numerusform>porvane_sim: %n programs are running; choose one with --socket:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::AbstractWorkShiftTab</name>
    <message numerus="yes">
        <source>%n user(s)</source>
        <translation>
            <numerusform>%n user</numerusform>
            <numerusform>%n users</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::AntiPassbackAreaDialog</name>
    <message numerus="yes">
        <source>%n reader(s) of this area cannot be listed here; they stay in the area.</source>
        <translation>
            <numerusform>%n reader of this area cannot be listed here; it stays in the area.</numerusform>
            <numerusform>%n readers of this area cannot be listed here; they stay in the area.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::AssignmentManager</name>
    <message numerus="yes">
        <source>%n day(s): %1</source>
        <translation>
            <numerusform>%n day: %1</numerusform>
            <numerusform>%n days: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n selected day(s) were left unchanged:</source>
        <translation>
            <numerusform>%n selected day was left unchanged:</numerusform>
            <numerusform>%n selected days were left unchanged:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::CardListPageBase</name>
    <message numerus="yes">
        <source>%n card(s)</source>
        <translation>
            <numerusform>%n card</numerusform>
            <numerusform>%n cards</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::ChangeAccessPrivileges</name>
    <message numerus="yes">
        <source>Add selected items
All (%n combination(s)) will be added</source>
        <translation>
            <numerusform>Add selected items
All (%n combination) will be added</numerusform>
            <numerusform>Add selected items
All (%n combinations) will be added</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::ControllersPage</name>
    <message numerus="yes">
        <source>%1 - %2: %n event(s)</source>
        <translation>
            <numerusform>%1 - %2: %n event</numerusform>
            <numerusform>%1 - %2: %n events</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::TablePager</name>
    <message numerus="yes">
        <source>%n item(s)</source>
        <translation>
            <numerusform>%n item</numerusform>
            <numerusform>%n items</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::UploadHistoryPage</name>
    <message numerus="yes">
        <source>%n transaction(s)</source>
        <translation>
            <numerusform>%n transaction</numerusform>
            <numerusform>%n transactions</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::VehicleActivityPageAbstract</name>
    <message numerus="yes">
        <source>%n event(s)</source>
        <translation>
            <numerusform>%n event</numerusform>
            <numerusform>%n events</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::AbstractEventListPage</name>
    <message numerus="yes">
        <source>%n event(s)</source>
        <translation>
            <numerusform>%n event</numerusform>
            <numerusform>%n events</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::AbstractVisitorsTab</name>
    <message numerus="yes">
        <source>%n visitor(s)</source>
        <translation>
            <numerusform>%n visitor</numerusform>
            <numerusform>%n visitors</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sarvik::client::core::EntitySelector</name>
    <message numerus="yes">
        <source>(%n item(s))</source>
        <translation>
            <numerusform>(%n item)</numerusform>
            <numerusform>(%n items)</numerusform>
        </translation>
    </message>
</context>
</TS>
