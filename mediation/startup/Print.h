#pragma once
// Print: the framework's one logger.
//
// Message({tag, pieces...}) joins the pieces into one line ("a : b : c"; while the line is still empty a
// piece is appended without a separator, so empty leading pieces vanish) and writes it, but only when the
// gate is open: the SDK manager exists, its plug-in state has FirebaseInitialized == Successfull, and the
// remote boolean "ShowVerbose" is true. The first piece is one of the tags below.
//
// Lines go to the sink (standard error by default); tests replace it.

#include <functional>
#include <string>
#include <vector>

class Print {
public:
    static constexpr const char* SDKTag = "SDK Initialization";
    static constexpr const char* ADStatusTag = "Ads Status";
    static constexpr const char* ADCallTag = "Ads Call";
    static constexpr const char* ADCallBackTag = "Ads Server CallBack";
    static constexpr const char* FirebaseTag = "FirebaseTag";
    static constexpr const char* GATag = "GA Values";
    static constexpr const char* ErrorTag = "Error In";
    static constexpr const char* AnalyticsCall = "Analytics Call";
    static constexpr const char* NativeAdTag = "NativeAdTag";
    static constexpr const char* GDPRTag = "GDPRTAG";

    static void Message(const std::vector<std::string>& messages);

    // The joined line, without the gate.
    static std::string Join(const std::vector<std::string>& messages);
    // Whether a line would be written now.
    static bool GateOpen();

    // A float as text with one decimal ("0.0").
    static std::string OneDecimal(double value);

    using Sink = std::function<void(const std::string& line)>;
    // Replaces where lines go; an empty sink restores standard error. Returns the previous sink.
    static Sink SetSink(Sink sink);
};
