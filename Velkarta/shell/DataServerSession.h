// The end of the data-server session that the start-up sync left open: NOOP, then QUIT
// when the server answers, all within a few seconds, so that a silent server never holds
// the exit.
#pragma once

class ChartApliElement;

// Longest time the NOOP exchange may take.
constexpr unsigned DATASERVER_NOOP_BOUND_MS = 3000;

// Nothing without an open TLS control connection. Afterwards the connection is closed
// and freed in every case.
void EndDataServerSession(ChartApliElement* apli);
