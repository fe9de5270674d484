#pragma once

namespace plat {

// For the desktop tests (testing/DesktopSession.h), which drive a staged
// program on an X server and read back what it shows: with KV_WIDGET_PROBE
// naming a bus name, the program takes that name on its session bus and
// publishes the object /WidgetProbe (interface kv4700.WidgetProbe), whose
// calls answer in JSON text and change nothing:
//   Windows()          the shown top-level windows: class, object name,
//                      title, X window id, geometry and frame geometry in
//                      screen coordinates, the active and modal ones, a
//                      box's text and buttons (their texts and rectangles)
//   Focus()            the focus widget: class, object name, the names of
//                      its parents, its window's title, its text
//   Widget(name)       the shown widget of that object name (else the first
//                      of that name): class, screen rectangle, whether all
//                      of it shows (not cut by a scrolled area around it),
//                      enabled, text, a list's current text and index; of
//                      an item view also its viewport, its current cell
//                      (whether all of it shows) and its columns in
//                      viewport coordinates
//   Item(name, text)   the item of that text in the named item view (a
//                      list box's popup list for a list box; the tab of
//                      that text of a tab bar or tab widget; the command
//                      of that caption of "(menu bar)" or "(open menu)"):
//                      the screen rectangle of its part in view, whether
//                      its whole height is in view, whether it is the
//                      current one (a command: enabled) and whether it is
//                      selected (highlighted)
// Without the variable it does nothing. Call after the application is made.
void AnswerWidgetProbeWhenAsked();

} // namespace plat
