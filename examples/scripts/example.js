// A first script for the console host (bash scripts/run-host.sh runs it):
//
//   build/host/moxhost --script examples/scripts/example.js
//
// Tick times from seconds and from frames, drop-frame timecode and back, and arithmetic;
// then a 5.1 layout from the common-layout table and an audio format with it.
var TickTime = moxmediatypes.TickTime;

// NTSC video: 30000/1001 frames per second, shown as 29.97 fps drop-frame timecode.
var ntsc = new moxmediatypes.FrameRate();
ntsc.ticksPerFrame = 8475667200;
var dropFrame = new moxmediatypes.TimeDisplay();
dropFrame.type = 102;

var tenMinutes = TickTime.createWithSeconds(600);
var frame1800 = TickTime.createWithFrameAndFrameRate(1800, ntsc);
print('600 seconds is', tenMinutes.ticks, 'ticks, timecode', TickTime.timeToTimecode(tenMinutes, ntsc, dropFrame));
print('Frame 1800 is', frame1800.seconds.toFixed(3), 'seconds, timecode',
      TickTime.timeToTimecode(frame1800, ntsc, dropFrame));

var parsed = TickTime.timecodeToTime('00;01;00;02', ntsc, dropFrame);
print('Timecode 00;01;00;02 is frame', parsed.toFrame(ntsc) + (parsed.equals(frame1800) ? ', the same time' : ''));

var sum = tenMinutes.add(frame1800);
print('600 seconds + frame 1800:', TickTime.timeToTimecode(sum, ntsc, dropFrame), '(frame ' + sum.toFrame(ntsc) + ')');
var difference = tenMinutes.subtract(frame1800);
print('600 seconds - frame 1800:', TickTime.timeToTimecode(difference, ntsc, dropFrame));
print('Frame 1800 doubled:', TickTime.timeToTimecode(frame1800.multiply(2), ntsc, dropFrame));
var seventh = tenMinutes.divide(7);
print('600 seconds / 7 is', seventh.seconds.toFixed(6), 'seconds; the start of its frame',
      '(' + seventh.toFrame(ntsc) + ') is', seventh.alignToFrame(ntsc).seconds.toFixed(6), 'seconds');
print('Divided by zero:', tenMinutes.divide(0).equals(TickTime.TIME_INVALID) ? 'TIME_INVALID' : 'a time');

// A 5.1 layout from the common-layout table, its description, and an audio format with it.
var Layout = moxmediatypes.AudioChannelLayout;
var surround = Layout.createCommonAudioChannelLayout(Layout.CHANNELLAYOUT_51);
print('5.1 layout:', surround.description);
var format = new moxmediatypes.AudioFormat(48000, moxmediatypes.AudioFormat.SAMPLETYPE_24, surround);
print('audio format:', format.sampleRate, 'Hz,', format.bitDepth, 'bit,', format.channelLayout.description);
