#pragma once

namespace sarvik::client {

// The program's own entries in the serializer registries, made before main()
// runs: the stress-test parameters with their enumerations and the initial
// client data, and again the core library's entries but
// "sarvik::common::DayOffLimitInfo" (its last registration wins).
class ClientSerializerRegistrations
{
public:
    // Enters them all (again); the start-up does it once.
    static void registerAll();
};

} // namespace sarvik::client
