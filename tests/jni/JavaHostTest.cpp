/*
 * Starts a Java program that loads the native library, and judges it by its printed lines and
 * exit. One run has a local service process to talk to, and the other uses a host with fewer
 * classes and no service. The last test lists the library's exported symbols with nm.
 */
#include "support/ChildProcess.h"
#include "support/ServiceProcess.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

using testing::ContainsRegex;
using testing::Not;

namespace {

// Reads until the program closes its output, so by then it has said all it will say.
std::vector<std::string> outputOf(ChildProcess& program) {
    std::vector<std::string> lines;
    while (const auto line = program.readLine())
        lines.push_back(*line);
    return lines;
}

/// The host's Run class does the playing and the checking; the VM checks every JNI call.
void runHost(const std::string& hostJar, const std::vector<std::string>& serviceSettings) {
    // Declared before the process, so the folder is removed after the process object is gone.
    const TempDir data;
    std::vector<std::string> command{JAVA,
                                     "-Xcheck:jni",
                                     "-XX:+UseSerialGC",
                                     "-XX:ErrorFile=" + (data.path() / "crash.log").string(),
                                     "-Djava.library.path=" LIBRARY_PATH,
                                     "--class-path=" + hostJar,
                                     "com.marrowfen.quadrello.Run",
                                     ASSETS,
                                     data.path()};
    // These follow the assets and data paths as the program's last arguments; an empty list adds
    // none.
    command.insert(command.end(), serviceSettings.begin(), serviceSettings.end());
    ChildProcess java(command, {"SDL_AUDIODRIVER=dummy"});
    std::string transcript;
    for (const std::string& line : outputOf(java)) {
        // With the JNI checks on, the VM prints its complaints and may still run on to a normal
        // exit, so the exit alone would not show them.
        EXPECT_THAT(line, Not(ContainsRegex("^(WARNING|Warning|FATAL)")));
        transcript += line + '\n';
    }
    EXPECT_TRUE(java.finish()) << transcript;
}

TEST(JavaHost, PlaysLogsInBuysAndSurvivesANewSurface) {
    const ServiceProcess service({"--trust-facebook"});
    // The service runs as long as its object lives, which here covers the whole run of the host.
    runHost(FULL_HOST, {service.url(), ServiceProcess::key, ServiceProcess::secret});
}

TEST(JavaHost, MayLackClassesAndMethods) {
    runHost(BARE_HOST, {});
}

TEST(JavaHost, SeesOnlyTheLibrarysEntries) {
    ChildProcess nm({NM, "--dynamic", "--defined-only", NATIVE_LIBRARY}, {});
    // "Each" holds for an empty list as well, so the first matcher makes sure that nm listed
    // something.
    EXPECT_THAT(outputOf(nm), testing::AllOf(Not(testing::IsEmpty()),
                                             testing::Each(ContainsRegex(" (JNI_OnLoad$|Java_com_marrowfen_)"))));
}

} // namespace
