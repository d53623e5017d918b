#!/usr/bin/env bash
# Writes PNG pictures of the program's first run (connection wizard, log-in
# dialog, main window, operator settings) and of its screens (the access
# groups page and its dialog; the access privileges page with both its tabs and its dialog; the
# access map and its week overview; the time-profile and door-profile editors; the time profiles
# page, the door profile page with both its tabs, its assignment and history dialogs; the interlock and
# anti-passback pages with their area dialogs and the door managers dialog; the controllers page,
# its discovery and replacement dialogs, each stage of the controller editor and the controller
# datasheet; the users and departments page, the user, department, responsible users, department
# history, permanent deletion and banned users dialogs, the user datasheet, the card list and the card
# dialogs; the upload and upload history pages with the upload, delayed upload and transaction dialogs;
# the dashboard, its tiles and its configuration dialog; the doors and maps page, a map while editing,
# a map window and the map configuration dialog; the event list with its export, recordings, snapshot
# and report dialogs; the manual, about and software upgrade pages; the monitoring page and the alert
# viewer; the pinned door tiles; the system settings page with its three tabs and the SMTP settings
# dialog; the controller password, time synchronisation, benchmark and stress test dialogs; the
# database page; the operators page with its three tabs, the operator editor and the banned operators
# dialog; the door datasheet;
# the installer's road: the privilege dialog at a named reader and the event list with the granted
# read; the worktime report dialog; a test plug-in's visitors tab; a test plug-in's vehicle activity
# page at the window's normal size),
# rendered offscreen, into a folder.
#   scripts/screenshots.sh [folder]     default: docs/screenshots
# The PostgreSQL stage is pictured too when a private server can be started.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${PORVANE_BUILD_DIR:-$root/build}"
out=$(realpath -m "${1:-$root/docs/screenshots}")
screens=(
  access_groups_page_test controllers_page_test controller_editor_dialog_test
  users_and_departments_page_test add_user_dialog_test card_list_page_test card_query_dialog_test
  card_history_dialog_test publish_card_dialog_test card_desk_dialogs_test
  special_cards_dialog_test access_privileges_page_test change_access_privileges_test
  access_map_page_test profile_editors_test
  access_control_walkthrough_test help_pages_test upload_history_page_test upload_page_test
  upload_dialogs_test interlock_page_test antipassback_page_test first_card_users_dialog_test
  dashboard_tiles_test dashboard_page_test pinned_doors_widget_test alert_popup_test
  monitoring_page_test doors_and_maps_page_test door_list_tab_test map_editor_test door_datasheet_test
  controller_datasheet_test event_list_screen_test monitor_pages_normal_size_test daily_activity_export_test
  report_dialog_test
  event_recordings_screen_test benchmark_test_dialog_test stress_test_dialog_test
  controller_settings_tab_test folder_settings_tab_test device_tool_dialogs_test database_page_test
  settings_page_test user_datasheet_test operators_page_test edit_operator_dialog_test
  installers_road_test visitors_tab_test profile_pages_test department_dialogs_test smtp_settings_dialog_test
  deletion_and_bans_test
)
# A test runs as its folder's test executable says, with its name. Before that
# executable is first built, ctest names it only as missing.
"$root/scripts/setup.sh" porvane_client
command_of() {
  local listed missing
  listed=$(ctest --test-dir "$build" -N -V -R "^$1\$" 2>&1)
  missing=$(sed -n 's/^Could not find executable //p' <<<"$listed" | head -n 1)
  if [ -n "$missing" ]; then
    echo "$missing $1"
  else
    sed -n 's/^.*Test command: //p' <<<"$listed" | tr -d '"'
  fi
}
read -r -a first_run <<<"$(command_of client_first_run_test)"
targets=("$(basename "${first_run[0]}")")
commands=()
for screen in "${screens[@]}"; do
  commands+=("$(command_of "$screen")")
  targets+=("$(basename "${commands[-1]%% *}")")
done
cmake --build "$build" --target $(printf '%s\n' "${targets[@]}" | sort -u)
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="*.debug=false" PORVANE_SCREENSHOT_DIR="$out"
log=$(mktemp)
failed() { echo "screenshots: $1 failed" >&2; grep -A4 "FAIL" "$log" >&2; exit 1; }
run() { "${first_run[@]}" >"$log" 2>&1 || failed "${first_run[*]}"; }
run
for line in "${commands[@]}"; do
  read -r -a command <<<"$line"
  "${command[@]}" >"$log" 2>&1 || failed "$line"
done

pg_dir=$(mktemp -d /tmp/porvane-pg.XXXXXX)
chmod 755 "$pg_dir"
trap '"$root/scripts/pgserver.sh" stop "$pg_dir/server" >/dev/null 2>&1 || true; rm -rf "$pg_dir" "$log"' EXIT
if pg_env=$("$root/scripts/pgserver.sh" start "$pg_dir/server" 2>/dev/null); then
  eval "$pg_env"
  PORVANE_SCREENSHOT_DIR="$pg_dir/pictures" VEXA_TEST_STORE=postgres run
  cp "$pg_dir/pictures/wizard-postgresql.png" "$out/"
else
  echo "screenshots: no PostgreSQL server, the PostgreSQL stage is not pictured" >&2
fi
ls "$out"
