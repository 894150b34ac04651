#pragma once

// The program's X connection and atoms, for the Linux files that speak to the X server themselves.

#include <xcb/xcb.h>

#include <initializer_list>
#include <vector>

// The program's connection to its X server; none on another platform (offscreen, Wayland).
xcb_connection_t *X11Connection();

// The atoms of those names, asked for together: one round trip to the X server.
std::vector<xcb_atom_t> InternAtoms(xcb_connection_t *connection, std::initializer_list<const char *> names);
