# VST3 host test
