/*
 * Sends bytes to a printer through a child PowerShell process: the script and the data are written
 * to a temporary folder, the process runs the one on the other, and its exit code decides the
 * result. The script exits with 0 only when the spooler took the whole buffer; a failure it
 * detects itself exits with 1 and puts the reason on standard error. PowerShell reads both files
 * from the folder, so the folder is declared before the process and destroyed after it.
 */
#include "core/printing/platform/windows/spooler_raw_printer.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace zivora::printing {

using namespace Qt::Literals::StringLiterals;

namespace {

// Opens the printer, starts a level-1 document of data type RAW, writes every byte in one call
// and fails unless the spooler took all of them; the printer is closed whatever happens.
constexpr char kScript[] = R"PS(param([string]$printer, [string]$file)
$ErrorActionPreference = 'Stop'
Add-Type -TypeDefinition @"
using System;
using System.Runtime.InteropServices;
public class RawPrint {
  [StructLayout(LayoutKind.Sequential, CharSet = CharSet.Ansi)]
  public class DOCINFO {
    [MarshalAs(UnmanagedType.LPStr)] public string pDocName;
    [MarshalAs(UnmanagedType.LPStr)] public string pOutputFile;
    [MarshalAs(UnmanagedType.LPStr)] public string pDataType;
  }
  [DllImport("winspool.drv", EntryPoint = "OpenPrinterA", CharSet = CharSet.Ansi, SetLastError = true)]
  public static extern bool OpenPrinter(string name, out IntPtr handle, IntPtr defaults);
  [DllImport("winspool.drv", SetLastError = true)]
  public static extern bool ClosePrinter(IntPtr handle);
  [DllImport("winspool.drv", EntryPoint = "StartDocPrinterA", CharSet = CharSet.Ansi, SetLastError = true)]
  public static extern int StartDocPrinter(IntPtr handle, int level, [In, MarshalAs(UnmanagedType.LPStruct)] DOCINFO info);
  [DllImport("winspool.drv", SetLastError = true)]
  public static extern bool EndDocPrinter(IntPtr handle);
  [DllImport("winspool.drv", SetLastError = true)]
  public static extern bool StartPagePrinter(IntPtr handle);
  [DllImport("winspool.drv", SetLastError = true)]
  public static extern bool EndPagePrinter(IntPtr handle);
  [DllImport("winspool.drv", SetLastError = true)]
  public static extern bool WritePrinter(IntPtr handle, IntPtr bytes, int count, out int written);
}
"@
$bytes = [System.IO.File]::ReadAllBytes($file)
$handle = [IntPtr]::Zero
if (-not [RawPrint]::OpenPrinter($printer, [ref]$handle, [IntPtr]::Zero)) {
  [Console]::Error.WriteLine("no printer of that name")
  exit 1
}
$ok = $false
try {
  $info = New-Object RawPrint+DOCINFO
  $info.pDocName = "Ticket"
  $info.pDataType = "RAW"
  if ([RawPrint]::StartDocPrinter($handle, 1, $info) -ne 0) {
    [void][RawPrint]::StartPagePrinter($handle)
    $buffer = [System.Runtime.InteropServices.Marshal]::AllocCoTaskMem($bytes.Length)
    try {
      [System.Runtime.InteropServices.Marshal]::Copy($bytes, 0, $buffer, $bytes.Length)
      $written = 0
      $ok = [RawPrint]::WritePrinter($handle, $buffer, $bytes.Length, [ref]$written)
      $ok = $ok -and ($written -eq $bytes.Length)
    } finally {
      [System.Runtime.InteropServices.Marshal]::FreeCoTaskMem($buffer)
    }
    [void][RawPrint]::EndPagePrinter($handle)
    [void][RawPrint]::EndDocPrinter($handle)
  }
} finally {
  [void][RawPrint]::ClosePrinter($handle)
}
if (-not $ok) {
  [Console]::Error.WriteLine("the spooler refused the job or took only part of it")
  exit 1
}
exit 0
)PS";

bool writePrivateFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // NewOnly makes the open fail when the path already exists, so an existing file is never
  // overwritten.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // QFile buffers what it writes, so the count can be complete while bytes are still in memory;
  // flush() hands them to the system and reveals a failure such as a full disk.
  return file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace

PrintResult SpoolerRawPrinter::send(const QString& printerName, const QByteArray& data) {
  // Removed with everything in it when this returns, also on failure.
  QTemporaryDir folder;
  if (!folder.isValid()) {
    return PrintResult::failed(u"no private temporary folder: "_s + folder.errorString());
  }
  const QString script = folder.filePath(u"rawprint.ps1"_s);
  const QString dataFile = folder.filePath(u"raw.bin"_s);
  if (!writePrivateFile(script, QByteArray(kScript)) || !writePrivateFile(dataFile, data)) {
    return PrintResult::failed(u"the print job's temporary files cannot be written"_s);
  }

  QProcess process;
  // NoProfile keeps the user's profile scripts out of the run, and NonInteractive makes a prompt
  // fail instead of waiting for a reply that nobody can give. The policy argument applies to this
  // process alone. Whatever follows the script's path is bound to its param block, so the
  // PowerShell options must stay before -File.
  process.start(u"powershell"_s, {u"-NoProfile"_s, u"-NonInteractive"_s, u"-ExecutionPolicy"_s,
                                   u"Bypass"_s, u"-File"_s, script, u"-printer"_s, printerName,
                                   u"-file"_s, dataFile});
  // This wait has Qt's own default limit; the time in answerTimeout_ starts to count only once the
  // process runs.
  if (!process.waitForStarted()) {
    return PrintResult::failed(u"PowerShell cannot be started: "_s + process.errorString());
  }
  // The limit covers the whole run, including PowerShell's start-up and the compilation of the
  // RawPrint type, not just the spooler's reply.
  if (!process.waitForFinished(int(answerTimeout_.count()))) {
    process.kill();
    // Windows does not delete a file that is held open, so the killed process is given time to end
    // before the folder is removed.
    process.waitForFinished();
    return PrintResult::noAnswer(u"the spooler did not answer within "_s +
                                 QString::number(answerTimeout_.count()) + u" ms"_s);
  }
  // The exit code means something only after a normal exit, so a crash counts as a failure
  // whatever the code is.
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    // Carries the script's own reason, or PowerShell's message when it stopped earlier; trimmed()
    // drops the line end that WriteLine adds.
    return PrintResult::failed(QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
  }
  return PrintResult::printed();
}

}  // namespace zivora::printing
