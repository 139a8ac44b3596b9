// A 5.1 layout from the common-layout table, its description, and an audio format with it.
var Layout = moxmediatypes.AudioChannelLayout;
var surround = Layout.createCommonAudioChannelLayout(Layout.CHANNELLAYOUT_51);
print('5.1 layout:', surround.description);
var format = new moxmediatypes.AudioFormat(48000, moxmediatypes.AudioFormat.SAMPLETYPE_24, surround);
print('audio format:', format.sampleRate, 'Hz,', format.bitDepth, 'bit,', format.channelLayout.description);
