# Two reports of the sanitizers come from JUCE's own code, not ours, so only the
# translation unit of that JUCE module leaves out that one check: MidiFile::
# setSmpteTimeFormat shifts a negative frame rate left (the SMPTE corpus files reach it),
# and MemoryBlock::matches hands memcmp the null data of two empty blocks.
function(korvanta_leave_out_juce_reports target)
    set_source_files_properties("${JUCE_MODULES_DIR}/juce_audio_basics/juce_audio_basics.cpp"
        TARGET_DIRECTORY ${target}
        PROPERTIES COMPILE_OPTIONS -fno-sanitize=shift-base)
    set_source_files_properties("${JUCE_MODULES_DIR}/juce_core/juce_core.cpp"
        TARGET_DIRECTORY ${target}
        PROPERTIES COMPILE_OPTIONS -fno-sanitize=nonnull-attribute)
endfunction()
