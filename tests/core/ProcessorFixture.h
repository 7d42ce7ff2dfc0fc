#pragma once

#include "core/PluginProcessor.h"
#include "tests/core/DataFolderFixture.h"

#include <memory>

/**
    A processor in a throw-away data folder, as a host builds it. A derived fixture builds
    what it tests on the processor in its SetUp, after this one's, and destroys it in its
    TearDown, before this one's.
*/
class ProcessorFixture : public DataFolderFixture
{
protected:
    void SetUp() override
    {
        DataFolderFixture::SetUp();
        processor = std::make_unique<PalvestrumAudioProcessor>();
    }

    void TearDown() override
    {
        processor.reset();
        DataFolderFixture::TearDown();
    }

    PalvestrumAudioProcessor& p() { return *processor; }

    /** Prepares the processor as a host does before its first block. */
    void prepareProcessor (double sampleRate, int blockSize)
    {
        processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor->prepareToPlay (sampleRate, blockSize);
    }

    std::unique_ptr<PalvestrumAudioProcessor> processor;
};
