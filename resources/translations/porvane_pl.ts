<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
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
    <name>sarvik::client::RevertButton</name>
    <message>
        <source>Revert changes</source>
        <translation>Cofnij zmiany</translation>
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
</TS>
