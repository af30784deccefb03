#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

#include <zip.h>

#include <utility>
#include <vector>

// Archives made by hand for the tests, with whatever entry names a hostile archive could carry,
// and the check of an archive by the common "unzip" tool.
namespace zip_teste {

using Entradas = std::vector<std::pair<QByteArray, QByteArray>>;  // name, content

// Writes a ZIP archive holding exactly these entries (names taken byte for byte), deflated at the
// level the program writes its backups with: the library's own default is its slowest.
inline bool EscreveZip(const QString& arquivo, const Entradas& entradas) {
  int erro = 0;
  zip_t* za = zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  if (!za) return false;
  for (const auto& [nome, conteudo] : entradas) {
    zip_source_t* s = zip_source_buffer(za, conteudo.constData(), zip_uint64_t(conteudo.size()), 0);
    const zip_int64_t indice = s ? zip_file_add(za, nome.constData(), s, ZIP_FL_ENC_RAW) : -1;
    if (indice < 0) {
      if (s) zip_source_free(s);
      zip_discard(za);
      return false;
    }
    if (zip_set_file_compression(za, zip_uint64_t(indice), ZIP_CM_DEFLATE, 1) < 0) {
      zip_discard(za);
      return false;
    }
  }
  return zip_close(za) == 0;
}

// "unzip -t" started on the archive at once and answered when asked: the check runs beside what
// the test does meanwhile, which must leave the archive as it is.
class UnzipEmCurso {
 public:
  explicit UnzipEmCurso(const QString& arquivo) {
    m_unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tqq"), arquivo});
  }
  // Whether it accepts the archive.
  bool aceita() {
    return m_unzip.waitForFinished(120000) && m_unzip.exitStatus() == QProcess::NormalExit && m_unzip.exitCode() == 0;
  }

 private:
  QProcess m_unzip;
};

// Whether "unzip -t" accepts the archive.
inline bool UnzipAceita(const QString& arquivo) { return UnzipEmCurso(arquivo).aceita(); }

// The names of an archive's entries as "unzip -Z1" lists them.
inline QStringList NomesUnzip(const QString& arquivo) {
  QProcess unzip;
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), arquivo});
  unzip.waitForFinished(60000);
  return QString::fromUtf8(unzip.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace zip_teste
