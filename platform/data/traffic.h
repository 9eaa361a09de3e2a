#pragma once
// What this process has asked of database servers so far, over all its
// connections: the answers it waited for (each a round trip of the network:
// a statement, a pipeline of statements, a command) and the connections it
// opened. The network benchmark and the tests of the round trips read them
// before and after an operation.

#include <QtGlobal>

namespace vel::data {

struct ServerTraffic {
    qint64 roundTrips = 0;
    qint64 connections = 0;
};
ServerTraffic postgresTraffic();

}  // namespace vel::data
