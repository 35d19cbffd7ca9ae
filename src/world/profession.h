// Professions and their skills: doctors and psychologists treat, marines shoot, scientists disarm.
#pragma once

#include <string>

class CrewMember;
class GameObject;

// A profession's skill as the player is told it.
struct SkillInfo {
    std::string Word; // the skill in a word: "heal"; "none" for an ordinary person
    std::string Text; // what it does, its range, what it costs and what tires
};

// What a person without a skill is told on reaching for one.
inline constexpr const char* NoSkillText = "An ordinary person has no skill to use.";

class Profession {
  public:
    virtual ~Profession() = default;
    virtual std::string name() const = 0;
    virtual void ApplySkill(CrewMember* Who, GameObject* Target);
    virtual GameObject* SeekTarget(CrewMember* Who);
    // The skill in words; the ordinary's tells that there is none.
    virtual SkillInfo Skill() const;
    // Why the skill cannot be used on Target now, said after the skill's own refusal: "Nobody to
    // heal there.", "Too far: range 1."; empty when it can, or when its own line says it all.
    virtual std::string Refusal(const CrewMember* Who, const GameObject* Target) const;
    // Whether there is a skill to use at all.
    bool HasSkill() const;
};

class Medic : public Profession {
  public:
    std::string name() const override;
    SkillInfo Skill() const override;
    std::string Refusal(const CrewMember* Who, const GameObject* Target) const override;
    void ApplySkill(CrewMember* Who, GameObject* Target) override;
    GameObject* SeekTarget(CrewMember* Who) override;
};

class Psychologist : public Profession {
  public:
    std::string name() const override;
    SkillInfo Skill() const override;
    std::string Refusal(const CrewMember* Who, const GameObject* Target) const override;
    void ApplySkill(CrewMember* Who, GameObject* Target) override;
    GameObject* SeekTarget(CrewMember* Who) override;
};

class Marine : public Profession {
  public:
    std::string name() const override;
    SkillInfo Skill() const override;
    std::string Refusal(const CrewMember* Who, const GameObject* Target) const override;
    void ApplySkill(CrewMember* Who, GameObject* Target) override;
    GameObject* SeekTarget(CrewMember* Who) override;
};

class Scientist : public Profession {
  public:
    std::string name() const override;
    SkillInfo Skill() const override;
    std::string Refusal(const CrewMember* Who, const GameObject* Target) const override;
    void ApplySkill(CrewMember* Who, GameObject* Target) override;
    GameObject* SeekTarget(CrewMember* Who) override;
};

class None : public Profession {
  public:
    std::string name() const override;
};
