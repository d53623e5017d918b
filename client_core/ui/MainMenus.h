#pragma once

// The main menus' node types: they key the menu registry and carry nothing.
namespace sarvik::client::core {

struct MonitorMenu
{
};
struct SettingsMenu
{
};
struct UsersMenu
{
};
struct AccessControlMenu
{
};
struct UploadMenu
{
};
struct HelpMenu
{
};
struct AttendanceMenu
{
};

} // namespace sarvik::client::core
