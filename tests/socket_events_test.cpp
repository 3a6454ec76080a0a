/*
 * Tests the socket error texts and the main window's reactions to socket events.
 * socket_error_message maps a number to its text, with "Unknown Error" for numbers outside its
 * set, and TcpSocket::errorNumberFor maps Qt socket errors onto those numbers. The event tests
 * emit TCPSocket1's connected and error signals by hand, then read the log, the operations list's
 * enabled state and the ready text. TCP_Flag and IP_Address are shared static settings, which the
 * tests set before emitting.
 */
#include <gtest/gtest.h>

#include <QAbstractSocket>
#include <QComboBox>
#include <QLineEdit>

#include "main_window/frm_kvel.h"
#include "main_window/socket_errors.h"
#include "platform/tcp_socket.h"
#include "printer_link/kvel_systems.h"
#include "support/app_fixture.h"

// Covers every known number (0, 22 and 100 to 108) and numbers just around them, including a
// negative one, which all fall to "Unknown Error".
TEST(SocketErrors, EachNumberHasItsMessage) {
    const struct {
        int number;
        const char* message;
    } cases[] = {
        {0, "No error occurred."},
        {22, "Socket Connection Failure"},
        {100, "There was an error opening and initializing the drivers."},
        {101, "This error code is no longer used."},
        {102,
         "The connection was lost. Probably from the remote side. Try picking the printer again."},
        {103, "Unable to resolve the IP address that was specified. "},
        {104, "This error code is no longer used."},
        {105, "The IP address is currently in use. "},
        {106, "This is an invalid socket state error"},
        {107, "This error means that the port specified is invalid. "},
        {108, "This error indicates that your application has run out of memory."},
        {-103, "Unknown Error"},
        {1, "Unknown Error"},
        {21, "Unknown Error"},
        {99, "Unknown Error"},
        {109, "Unknown Error"},
    };
    for (const auto& c : cases) EXPECT_STREQ(socket_error_message(c.number), c.message) << c.number;
}

TEST(SocketErrors, SocketFailuresBearTheirNumbers) {
    using E = QAbstractSocket::SocketError;
    const struct {
        E error;
        int number;
    } cases[] = {
        {E::ConnectionRefusedError, 102}, {E::RemoteHostClosedError, 102},
        {E::HostNotFoundError, 103},      {E::AddressInUseError, 105},
        {E::OperationError, 106},         {E::UnsupportedSocketOperationError, 106},
        {E::SocketResourceError, 108},    {E::NetworkError, 100},
        {E::SocketTimeoutError, 22},      {E::SocketAccessError, 22},
        {E::UnknownSocketError, 22},
    };
    // errorNumberFor takes the Qt enum as a plain int.
    for (const auto& c : cases)
        EXPECT_EQ(platform::TcpSocket::errorNumberFor(static_cast<int>(c.error)), c.number)
            << static_cast<int>(c.error);
}

using SocketEvents = AppFixture;

// A connection is told only while the link has not been made before; the gate opens either way.
TEST_F(SocketEvents, ConnectedLogsOnlyAFirstConnection) {
    // An address with a port is logged just as given.
    Kvel_Systems::IP_Address = QStringLiteral("10.0.0.9:9100");
    emit window()->TCPSocket1->connected();
    EXPECT_EQ(
        logLines(),
        QStringList{QStringLiteral("A TCP connection to 10.0.0.9:9100 has been established.")});
    // A first connection enables the operations list.
    EXPECT_TRUE(window()->LstOperations->isEnabled());

    // Clears the log and closes the gate, then sets TCP_Flag to mark an earlier link; the second
    // connected logs nothing, but still enables the list and shows Ready.
    window()->CmdClear_Action();
    Kvel_Systems::Enable_Operations(false);
    Kvel_Systems::TCP_Flag = true;
    emit window()->TCPSocket1->connected();
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(window()->LstOperations->isEnabled());
    EXPECT_EQ(window()->Txtready->text(), QStringLiteral("Ready"));
}

// The first line carries the socket's own code, the second the event's message; a socket that
// is not connected closes the gate. Link state is left alone.
TEST_F(SocketEvents, ErrorReportsAndClosesTheGateWhenDown) {
    Kvel_Systems::Enable_Operations(true);
    Kvel_Systems::TCP_Flag = true;
    Kvel_Systems::IP_Address = QStringLiteral("10.0.0.9");
    // Includes known numbers, 0, a negative and the unknown 555; the second line always matches
    // socket_error_message for the number emitted.
    for (const int number : {102, 104, 0, -103, 555}) {
        window()->CmdClear_Action();
        // The gate is reopened each round, so every error is seen to close it.
        Kvel_Systems::Enable_Operations(true);
        emit window()->TCPSocket1->error(number);
        const QStringList lines = logLines();
        ASSERT_EQ(lines.size(), 2) << number;
        // The first line stays "TCP Socket Error: 0" whatever number is emitted.
        EXPECT_EQ(lines[0], QStringLiteral("TCP Socket Error: 0"));
        EXPECT_EQ(lines[1], QString::fromLatin1(socket_error_message(number)));
        EXPECT_FALSE(window()->LstOperations->isEnabled()) << number;
        EXPECT_EQ(window()->Txtready->text(), QStringLiteral("No Connection"));
    }
    // Both settings keep their values after all the errors.
    EXPECT_TRUE(Kvel_Systems::TCP_Flag);
    EXPECT_EQ(Kvel_Systems::IP_Address, QStringLiteral("10.0.0.9"));
}
