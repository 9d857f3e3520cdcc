#pragma once
// Ping: the ICMP echo probe of the platform. Started with an IPv4 address; isDone() once the echo has
// come back, time() the echo time in whole milliseconds (-1 until then). The stand-in answers from the
// profile's "device" section: "reachable" (false: no echo ever comes back) and "pingMs" (the echo time).

#include <string>

class Ping {
public:
    explicit Ping(std::string ip);

    const std::string& ip() const { return ip_; }
    bool isDone() const;
    int time() const;

private:
    std::string ip_;
    double started_ = 0;
    bool reachable_ = true;
    int echoMs_ = 40;
};
