#pragma once

#include <QString>

// One artifact name of an agent; it exists only as a child of one StorageAgentV2.
struct StorageArtifact {
    QString value;

    bool operator==(const StorageArtifact &) const = default;
};
