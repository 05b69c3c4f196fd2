// Request round trips through the whole host stack (feature, adapter, frame
// core, transport) against an emulated device that answers at once. Reports
// requests per second, the wall time and the process CPU time (all threads)
// per request, and the heap allocations per request (all threads). Read the
// times beside bench_wakeups' two-thread round trip, measured in the same run
// (benchmarks/engine/against_floor.sh).

#include "benchmarks/common/AllocationCounter.h"
#include "benchmarks/common/BenchSupport.h"
#include "protocol/engine/RootFeature.h"
#include "protocol/emulation/TandemEmulationTransport.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/wire/CommandIds.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QList>

#include <chrono>
#include <memory>

using namespace Tandem;

namespace {

struct Stack
{
    explicit Stack(FacadeConfig::AdapterKind kind)
        : transport(std::make_shared<TandemEmulationTransport>(EmulatedDevices::keyboard()))
    {
        FacadeConfig config;
        config.adapterKind = kind;
        facade = std::make_unique<TandemFacade>(transport, config);
        facade->rootFeature()->openSession(1, TD_Root_ClientType_Dunmore).waitForFinished();
    }

    std::shared_ptr<TandemEmulationTransport> transport;
    std::unique_ptr<TandemFacade> facade;
};

// depth requests in flight at a time; GetSupportedFeatures has a 39-byte
// answer.
void roundTrips(benchmark::State &state, FacadeConfig::AdapterKind kind, TD_CommandId command)
{
    Stack stack(kind);
    RootFeature *root = stack.facade->rootFeature();
    const int depth = int(state.range(0));
    const QByteArray params = command == TD_Root_Command_GetSupportedFeatures ? QByteArray(1, '\0') : QByteArray();

    // Kept across iterations: its allocation is the benchmark's, not a request's.
    QList<QFuture<QByteArray>> inFlight;
    inFlight.reserve(depth);
    // A fresh stack grows its queues, spare buffers and tables with its first
    // requests: warmed up, the figures are those of every later request.
    for (int warmUp = 0; warmUp < 64; ++warmUp) {
        inFlight.clear();
        for (int i = 0; i < depth; ++i)
            inFlight.append(root->sendRequest(command, params));
        for (auto &reply : inFlight)
            reply.waitForFinished();
    }
    QCoreApplication::processEvents();

    const double cpuStart = BenchSupport::processCpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    const double switchesStart = BenchSupport::processContextSwitches();
    qint64 requests = 0;
    // Counted inside each iteration: the benchmark's own start and end of
    // its loop allocate too.
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t allocationsBefore = BenchSupport::allocationCount();
        inFlight.clear();
        for (int i = 0; i < depth; ++i)
            inFlight.append(root->sendRequest(command, params));
        // The caller waits once for the batch, as a caller with requests in
        // flight does; answers come in order on the sequential adapter.
        inFlight.last().waitForFinished();
        for (auto &reply : inFlight) {
            reply.waitForFinished();
            benchmark::DoNotOptimize(reply.result());
        }
        requests += depth;
        // The facade relays the adapter's signals to this thread.
        if ((requests & 0x3FF) < depth)
            QCoreApplication::processEvents();
        allocations += BenchSupport::allocationCount() - allocationsBefore;
    }
    const double switches = BenchSupport::processContextSwitches() - switchesStart;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double cpu = BenchSupport::processCpuSeconds() - cpuStart;
    state.counters["requests/s"] = benchmark::Counter(double(requests), benchmark::Counter::kIsRate);
    state.counters["us/request"] = wall * 1e6 / double(requests);
    state.counters["cpu_us/request"] = cpu * 1e6 / double(requests);
    state.counters["allocs/request"] = double(allocations) / double(requests);
    state.counters["switches/request"] = switches / double(requests);
    state.SetItemsProcessed(requests);
}

// The emulated device alone, without host stack, frame core or threads: what
// one GetTandemVersion costs the far side, to set the figures above against.
void BM_EmulatorAloneVersion(benchmark::State &state)
{
    auto noSend = [](void *, TD_SessionId, const TD_Packet *) {};
    auto noLog = [](void *, const char *) {};
    EmulatedDevice *device = emulatorCreateDevice(nullptr, &EmulatedDevices::keyboard(), nullptr, noSend, noLog);
    uint8_t answer[64] {};
    uint8_t open[5] = {1, 0, 0, 0, TD_Root_ClientType_Dunmore};
    TD_Packet request {};
    request.requestId = 1;
    request.featureId = TD_FeatureId_Root;
    request.commandId = TD_Root_Command_OpenSession;
    request.parameters = open;
    request.parametersLength = sizeof open;
    TD_Packet response {};
    response.parameters = answer;
    response.parametersLength = sizeof answer;
    emulatorHandleRequest(device, 0, &request, &response);
    const TD_SessionId session = answer[4];

    request.commandId = TD_Root_Command_GetTandemVersion;
    request.parameters = nullptr;
    request.parametersLength = 0;
    const double cpuStart = BenchSupport::processCpuSeconds();
    for (auto _ : state) {
        response.parametersLength = sizeof answer;
        emulatorHandleRequest(device, session, &request, &response);
        benchmark::DoNotOptimize(response.status);
    }
    const double cpu = BenchSupport::processCpuSeconds() - cpuStart;
    state.counters["cpu_us/request"] = cpu * 1e6 / double(state.iterations());
    if (response.status != TD_Status_Success)
        state.SkipWithError("the emulator refused GetTandemVersion");
    emulatorDestroyDevice(device);
}

void BM_SequentialVersion(benchmark::State &state)
{
    roundTrips(state, FacadeConfig::Sequential, TD_Root_Command_GetTandemVersion);
}
void BM_SequentialSupportedFeatures(benchmark::State &state)
{
    roundTrips(state, FacadeConfig::Sequential, TD_Root_Command_GetSupportedFeatures);
}
void BM_ConcurrentVersion(benchmark::State &state)
{
    roundTrips(state, FacadeConfig::Concurrent, TD_Root_Command_GetTandemVersion);
}

} // namespace

BENCHMARK(BM_EmulatorAloneVersion);
BENCHMARK(BM_SequentialVersion)->Arg(1)->Arg(8)->UseRealTime();
BENCHMARK(BM_SequentialSupportedFeatures)->Arg(1)->UseRealTime();
BENCHMARK(BM_ConcurrentVersion)->Arg(1)->Arg(8)->UseRealTime();

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv);
}
